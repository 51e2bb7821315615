/*
 * Answers the scenery's questions by reading the match, PVE panel, bow rig and data instances
 * afresh on each call, keeping no copy.
 */
#include "game/world/WorldMatch.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Player.h"
#include "game/stage/StageData.h"

namespace qf {

const StageData* WorldMatch::CurrentStage() {
    // The pointer leads to the manager's own stage data, so ask again rather than keep it across a
    // stage change.
    if (const GameManager* gm = GameManager::_inst.get(); gm && gm->NowStageData) return &*gm->NowStageData;
    return nullptr;
}

bool WorldMatch::IsPaused() {
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    return pve && pve->TimePause;
}

bool WorldMatch::ZombiesCleared() {
    const GameManager* gm = GameManager::_inst.get();
    return gm && gm->gameZombieState == GameZombieState::Clear;
}

GameObject* WorldMatch::BowRig() {
    const Player* rig = Player::_inst.get();
    return rig ? rig->gameObject() : nullptr;
}

GameObject* WorldMatch::TargetParent() {
    // The match controller's parent wins; the data owner's is used when there is no controller or
    // it has no parent set.
    if (const GameManager* gm = GameManager::_inst.get(); gm && gm->TargetParent) return gm->TargetParent.get();
    if (const DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent.get();
    return nullptr;
}

}  // namespace qf
