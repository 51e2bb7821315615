#include "game/match/MatchDataServices.h"
#include "game/match/GameManager.h"
#include "game/targets/TargetPlacement.h"
#include "game/targets/TargetServices.h"

namespace qf {
namespace {
MatchDataServices answers;
const ServiceSlot<DataServices>::Provider provider(answers);
}  // namespace

void MatchDataServices::DataToTargets(std::string_view str, Transform* targetParent,
                                      const std::vector<Ref<GameObject>>& templates) {
    TargetPlacement::DataToTargets(str, targetParent, templates, TargetServices::Get().TargetRange());
}

std::string MatchDataServices::TargetsToData(Transform* targetParent) {
    return TargetPlacement::TargetsToData(targetParent);
}

bool MatchDataServices::IsPveMatchRunning() { return GameManager::_inst && GameManager::_inst->OnceGameStart; }

}  // namespace qf
