/*
 * Answers the data layer by forwarding to the placement codec and the match controller, keeping no
 * match state here. A file-level provider registers the answers during static initialisation.
 */
#include "game/match/MatchDataServices.h"
#include "game/match/GameManager.h"
#include "game/targets/TargetPlacement.h"
#include "game/targets/TargetServices.h"

namespace qf {
namespace {
MatchDataServices answers;
// Must stay below `answers`: objects in one file are initialised in the order they are defined.
const ServiceSlot<DataServices>::Provider provider(answers);
}  // namespace

void MatchDataServices::DataToTargets(std::string_view str, Transform* targetParent,
                                      const std::vector<Ref<GameObject>>& templates) {
    // The range is read on each call, so the codec gets the current value.
    TargetPlacement::DataToTargets(str, targetParent, templates, TargetServices::Get().TargetRange());
}

std::string MatchDataServices::TargetsToData(Transform* targetParent) {
    return TargetPlacement::TargetsToData(targetParent);
}

// A duel runs as a match too, but uses up no time-limited equipment.
bool MatchDataServices::IsPveMatchRunning() {
    const GameManager* gm = GameManager::_inst.get();
    return gm && gm->OnceGameStart && gm->gameType == GameType::PVE;
}

}  // namespace qf
