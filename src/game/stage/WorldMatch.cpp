/*
 * Answers questions about the running match by asking the singletons that hold the state, and
 * keeps none itself. Each block is compiled only when its header is found at build time. Without
 * the part, or without a live instance, the functions fall back to a neutral answer: null or
 * false.
 */
#include "game/stage/WorldMatch.h"
#include "game/equipment/DataManager.h"
#include "game/stage/StageData.h"

// The match parts land one by one; each answer uses its part once it is built in.
#if __has_include("game/match/GameManager.h")
#include "game/match/GameManager.h"
#define QF_WORLD_HAS_MATCH 1
#endif
#if __has_include("game/match/UIPVEFightPanel.h")
#include "game/match/UIPVEFightPanel.h"
#define QF_WORLD_HAS_PVE 1
#endif
#if __has_include("game/shooting/Player.h")
#include "game/shooting/Player.h"
#define QF_WORLD_HAS_RIG 1
#endif

namespace qf {

const StageData* WorldMatch::CurrentStage() {
#ifdef QF_WORLD_HAS_MATCH
    // Points at the record the game manager holds, not at a copy, so callers should ask again
    // instead of keeping it.
    if (const GameManager* gm = GameManager::_inst.get(); gm && gm->NowStageData) return &*gm->NowStageData;
#endif
    return nullptr;
}

bool WorldMatch::IsPaused() {
#ifdef QF_WORLD_HAS_PVE
    if (const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) return pve->TimePause;
#endif
    return false;
}

bool WorldMatch::ZombiesCleared() {
#ifdef QF_WORLD_HAS_MATCH
    if (const GameManager* gm = GameManager::_inst.get()) return gm->gameZombieState == GameZombieState::Clear;
#endif
    return false;
}

GameObject* WorldMatch::BowRig() {
#ifdef QF_WORLD_HAS_RIG
    if (const Player* rig = Player::_inst.get()) return rig->gameObject();
#endif
    return nullptr;
}

GameObject* WorldMatch::TargetParent() {
#ifdef QF_WORLD_HAS_MATCH
    if (const GameManager* gm = GameManager::_inst.get(); gm && gm->TargetParent) return gm->TargetParent.get();
#endif
    // The data owner's parent serves when the match offers none.
    if (const DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent.get();
    return nullptr;
}

}  // namespace qf
