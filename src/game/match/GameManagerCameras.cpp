// The match controller's cameras: shown at every start and after every shot, placed by stage kind,
// and the aim view's overlay that follows the aim camera's lens shift.
#include "game/match/GameManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace qf {

// Poses and animates the main and aim cameras and keeps the aim overlay's lens shift in step with
// the aim camera. Each camera reference is tested before use, so a scene lacking one skips just
// that part. PlaceCamerasForStage either sets both cameras still, with the rig and the stage clock
// held, or plays an opening flight whose final callback releases the two.
void GameManager::ReflectCameras(FieldVisitor& v) {
    v.Field("AimCameraEffect", AimCameraEffect);
    v.Field("MainCamera", MainCamera);
    v.Field("AimCamera", AimCamera);
}

// Works on the cameras' objects, the same switch MatchShootingServices::SetMatchCamerasEnabled
// uses, so this undoes a hide made there.
void GameManager::ShowCameras() {
    if (MainCamera) MainCamera->gameObject()->SetActive(true);
    if (AimCamera) AimCamera->gameObject()->SetActive(true);
}

void GameManager::CopyAimLensShift() {
    if (AimCameraEffect && AimCamera) AimCameraEffect->lensShift = AimCamera->lensShift;
}

void GameManager::ClearAimEffectLensShift() {
    if (AimCameraEffect) AimCameraEffect->lensShift = Vector2(0);
}

void GameManager::SetMainCameraSensorWidth(float width) {
    if (MainCamera) MainCamera->sensorSize.x = width;
}

void GameManager::PlaceCamerasForStage(int type) {
    Transform* main = MainCamera ? MainCamera->transform() : nullptr;
    Transform* aim = AimCamera ? AimCamera->transform() : nullptr;
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    // A duel comes through here too, as BuildField is given StageKind::Arrow for it. The rig and
    // the clock are left held on return; nothing in this branch releases them.
    if (type == StageKind::Arrow || type == StageKind::Time || type == StageKind::Animal) {
        if (main) {
            main->SetLocalPosition(Vector3(0, 6.8f, 0));
            main->SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
        if (aim) {
            aim->SetLocalPosition(Vector3(0, 0, 0.5f));
            aim->SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
        if (player) player->SetEnabled(false);
        if (pve) pve->TimePause = true;
        return;
    }
    if (type != StageKind::Zombie) return;
    // Zombie stages open on a view down the street that swings back to the player.
    if (main) {
        // An earlier flight may still be running on this object and would pull against the new
        // start pose.
        Tweens::Kill(main->gameObject());
        main->SetPosition(Vector3(0, 1.1f, 133.5f));
        main->SetEulerAngles(Vector3(-20, 0, 0));
        // Move and turn share delay, length and easing, so they arrive together: the street view
        // holds for 1.5 seconds and the flight lands 4.5 seconds after the start.
        Tweens::Move(main, Vector3(0, 6.8f, 0), 3.0f).SetEase(Ease::InOutCubic).SetDelay(1.5f);
        Tweens::Rotate(main, Vector3(0), 3.0f).SetEase(Ease::InOutCubic).SetDelay(1.5f);
    }
    if (aim) {
        aim->SetPosition(Vector3(0, 6.8f, 100.5f));
        aim->SetRotation(Quaternion(1, 0, 0, 0));
        Tweens::Rotate(aim, Vector3(0), 3.0f).SetEase(Ease::InOutCubic).SetDelay(1.5f);
        Tweens::Move(aim, Vector3(0, 6.8f, 0.5f), 3.0f)
            .SetEase(Ease::InOutCubic)
            .SetDelay(1.5f)
            .OnComplete([] {
                // Runs about 4.5 seconds later, so the rig and the panel are looked up again
                // instead of being captured; either may be gone by then.
                if (Player* rig = Player::_inst.get()) rig->SetEnabled(true);
                if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->TimePause = false;
            });
    }
}

void GameManager::ChangeEffectLayout(GameObject* ga) {
    if (!ga) return;
    std::vector<ParticleSystem*> effects;
    ga->GetComponentsInChildren(effects, false);
    for (ParticleSystem* effect : effects) effect->sortingOrder = 5000;
}

}  // namespace qf
