/*
 * Answers the scenery's questions from the match controller and the PVE panel, looked up afresh on
 * each call; without them the match counts as neither paused nor cleared of zombies.
 */
#include "game/match/MatchWorldServices.h"
#include "game/match/GameManager.h"
#include "game/match/UIPVEFightPanel.h"

namespace qf {
namespace {
MatchWorldServices answers;
const ServiceSlot<WorldServices>::Provider provider(answers);
}  // namespace

const StageData* MatchWorldServices::CurrentStage() { return GameManager::MatchStage(); }

bool MatchWorldServices::IsPaused() {
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    return pve && pve->TimePause;
}

bool MatchWorldServices::ZombiesCleared() {
    const GameManager* gm = GameManager::_inst.get();
    return gm && gm->gameZombieState == GameZombieState::Clear;
}

GameObject* MatchWorldServices::TargetParent() {
    // A controller whose TargetParent is unset falls through to the base class too, just like a
    // missing controller.
    if (const GameManager* gm = GameManager::_inst.get(); gm && gm->TargetParent) return gm->TargetParent.get();
    return WorldServices::TargetParent();
}

}  // namespace qf
