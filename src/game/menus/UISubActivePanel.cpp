/*
 * Pays a fixed supply of energy, coins and diamonds whenever a saved timer has run out, and counts
 * down to the next claim otherwise. ShowClaim, run on opening and on every frame, turns the
 * seconds left into isRaward and the matching button. OnClick pays only while isRaward is set, and
 * restarts the timer before it pays.
 */
#include "game/menus/UISubActivePanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/ProfileTime.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UISubActivePanel);

namespace {
constexpr int kSupplyEnergy = 1;
constexpr int kSupplyCoins = 60000;
constexpr int kSupplyDiamonds = 20;
}  // namespace

void UISubActivePanel::Awake() { _inst = this; }

void UISubActivePanel::Start() {
    for (const Ref<Button>* b : {&But_Raward, &But_UnRaward, &But_Close})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { OnClick(ga); });
}

UISubActivePanel* UISubActivePanel::GetOrCreate() {
    // Awake sets _inst, so a panel made below is found here by later calls.
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* made = root ? root->CreatePopUp(root->Prefab_UISubActivePanel) : nullptr;
    UISubActivePanel* panel = made ? made->GetComponent<UISubActivePanel>() : nullptr;
    // Also reached when there is no UI root or when the object made carries no UISubActivePanel.
    if (!panel) Log::Error("UISubActivePanel: the UI root has no daily supply template (Prefab_UISubActivePanel)");
    return panel;
}

void UISubActivePanel::OpenSubActivePanel() {
    gameObject()->SetActive(true);
    ShowClaim();
}

void UISubActivePanel::Update() { ShowClaim(); }

void UISubActivePanel::ShowClaim() {
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    const int64_t s = save->playerData.GetSubActiveSecond();
    // Once the time is up all values count as 0: -5 and then -6 both give 0, so the widgets are
    // left alone until the claim is made.
    const int64_t shown = s <= 0 ? 0 : s;
    if (shown == shownSeconds_) return;
    shownSeconds_ = shown;
    isRaward = s <= 0;
    UIWidgets::SetText(Text_rawardTime, isRaward ? std::string() : HoursMinutesSecondsText(s));
    UIWidgets::Show(But_UnRaward, !isRaward);
    UIWidgets::Show(But_Raward, isRaward);
}

void UISubActivePanel::OnClick(GameObject* button) {
    if (!button) return;
    if (button == UIWidgets::ObjectOf(But_Raward)) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        SaveManager* save = SaveManager::_inst.get();
        if (!isRaward || !save) return;
        // The timer restarts and isRaward is cleared before anything is paid, so a further press
        // finds the claim closed.
        save->SaveDateTime_SubActiveRecoveTime();
        isRaward = false;
        save->playerData.NowHP(kSupplyEnergy);
        // The setters take the new total, not the amount added: 5000 coins become 65000.
        save->SetPlayerMoney(save->playerData.PlayerMoney + kSupplyCoins);
        save->SetPlayerDiamond(save->playerData.PlayerDiamond + kSupplyDiamonds);
        // `shown` is never negative, so this value cannot match it and ShowClaim redraws within
        // the same click.
        shownSeconds_ = INT64_MIN;
        ShowClaim();
    } else if (button == UIWidgets::ObjectOf(But_UnRaward)) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
    } else if (button == UIWidgets::ObjectOf(But_Close)) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        gameObject()->SetActive(false);
        if (UIManager* root = UIManager::_inst.get()) root->ShowSignInPanel();
    }
}

void UISubActivePanel::Reflect(FieldVisitor& v) {
    v.Field("isRaward", isRaward);
    v.Field("But_Raward", But_Raward);
    v.Field("But_UnRaward", But_UnRaward);
    v.Field("But_Close", But_Close);
    v.Field("Text_rawardTime", Text_rawardTime);
    v.Method("OpenSubActivePanel", this, &UISubActivePanel::OpenSubActivePanel);
}

}  // namespace qf
