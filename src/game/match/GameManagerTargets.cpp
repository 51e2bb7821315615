// The match controller's targets: made from the stage's placement string, watched on zombie
// stages, paused and resumed around each shot.
#include "game/match/GameManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"

namespace qf {

// Has targets made from placement text, judges how near the zombies have come and freezes or frees
// target motion around a shot. TargetList is the shared state: ZombieWatch and PauseTargets both
// walk it and skip empty references. CreateTargets hands the text to the data owner and does
// nothing without one.
void GameManager::ReflectTargets(FieldVisitor& v) { v.Field("TargetList", TargetList); }

void GameManager::CreateTargets(const std::string& placement) {
    if (DataManager* data = DataManager::_inst.get()) data->DataToTargets(placement);
}

void GameManager::ZombieWatch() {
    // Dead and Clear leave at once, so GameEnd below runs no more than once per match.
    if (gameZombieState != GameZombieState::Begin && gameZombieState != GameZombieState::Danger) return;
    const ConfigureManager& cfg = ConfigureManager::Current();
    for (const Ref<TargetPrefab>& ref : TargetList) {
        TargetPrefab* target = ref.get();
        if (!target || target->Shooted) continue;
        const float z = target->transform()->position().z;
        if (gameZombieState == GameZombieState::Begin) {
            // Zombies close in as z falls. A call takes one step at most: with limits of, say, 40
            // and 10, a zombie already at z 5 gives Danger now and Dead on the next call.
            if (z > static_cast<float>(cfg.GameZombieDistance_Danger)) continue;
            gameZombieState = GameZombieState::Danger;
            if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->ShowRedPanel(true);
            return;
        }
        if (z > static_cast<float>(cfg.GameZombieDistance_Dead)) continue;
        gameZombieState = GameZombieState::Dead;
        if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->GameEnd("YOU ARE DEAD");
        return;
    }
}

void GameManager::PauseTargets(bool pause) {
    for (const Ref<TargetPrefab>& ref : TargetList) {
        TargetPrefab* target = ref.get();
        if (!target) continue;
        TargetAnimation* motion = target->GetComponent<TargetAnimation>();
        if (pause) {
            Tweens::Pause(target->gameObject());
            // The wait object carries tweens of its own, which pausing the target's object does
            // not cover.
            if (motion && motion->Ga_Wait) Tweens::Pause(motion->Ga_Wait.get());
        } else {
            Tweens::Resume(target->gameObject());
            if (motion && motion->Ga_Wait) Tweens::Resume(motion->Ga_Wait.get());
        }
        if (motion) motion->IsPause = pause;
    }
}

}  // namespace qf
