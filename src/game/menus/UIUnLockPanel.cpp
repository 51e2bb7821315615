/*
 * Shows a pop-up notice whose object is made once and then reused. GetOrCreate supplies it,
 * OpenUnLockPanel activates it and plays the pop-in, and the handlers bound in Start hide it
 * before passing control on. The flag opening_ links OpenUnLockPanel with Awake, which may run
 * inside the SetActive call.
 */
#include "game/menus/UIUnLockPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIStageAreaPanel.h"

namespace qf {

QF_REGISTER_COMPONENT(UIUnLockPanel);

void UIUnLockPanel::Awake() {
    _inst = this;
    // Made on demand and opened by its opener: until then nothing of it shows. A copy of an
    // inactive template wakes as it is opened.
    if (!opening_) gameObject()->SetActive(false);
}

void UIUnLockPanel::Start() {
    UIWidgets::Bind(m_butColse, this, [this](GameObject* ga) { OnClose(ga); });
    UIWidgets::Bind(m_butGo, this, [this](GameObject* ga) { OnGo(ga); });
}

UIUnLockPanel* UIUnLockPanel::GetOrCreate() {
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* made = root ? root->CreatePopUp(root->Prefab_UIUnLockPanel) : nullptr;
    UIUnLockPanel* panel = made ? made->GetComponent<UIUnLockPanel>() : nullptr;
    if (!panel) Log::Error("UIUnLockPanel: the UI root has no unlock notice template (Prefab_UIUnLockPanel)");
    return panel;
}

void UIUnLockPanel::OpenUnLockPanel() {
    // Must be set around SetActive: otherwise a first Awake triggered by it would switch the
    // object straight off again.
    opening_ = true;
    gameObject()->SetActive(true);
    opening_ = false;
    if (GameObject* body = m_effect.get()) {
        Transform* t = body->transform();
        // Stops a pop-in left over from an earlier opening, so two tweens do not drive the same
        // scale.
        Tweens::Kill(t);
        t->SetLocalScale(Vector3(0));
        Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::InSine);
    }
}

void UIUnLockPanel::OnClose(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    gameObject()->SetActive(false);
    // With no HUD, or any result other than Next, closing just hides the notice.
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (pve && pve->ResultType == ResultButType::Next)
        if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) area->OpenNextMissionDataPanelBegin();
}

void UIUnLockPanel::OnGo(GameObject*) {
    // Hidden first, so the notice goes away even when there is no main menu to forward to.
    gameObject()->SetActive(false);
    if (UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get()) menu->Bottom_BtnClick(menu->BtnEquipment.get());
    else Log::Error("UIUnLockPanel: there is no main menu to open the locker from");
}

void UIUnLockPanel::Reflect(FieldVisitor& v) {
    v.Field("m_effect", m_effect);
    v.Field("m_butColse", m_butColse);
    v.Field("m_butGo", m_butGo);
    v.Method("OpenUnLockPanel", this, &UIUnLockPanel::OpenUnLockPanel);
}

}  // namespace qf
