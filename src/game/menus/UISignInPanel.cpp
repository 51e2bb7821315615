/*
 * Runs one claim from opening to payment. OpenSignInPanel copies the profile's day count into
 * signCount, and everything after it works from that copy: OnSignDay offers the day's reward on
 * the reward panel, and GetReward pays it and advances the profile. The flag paid_ closes both
 * steps after the first payment. OpenSignInPanel has to run before either, since it sets the day
 * and binds its button.
 */
#include "game/menus/UISignInPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/services/TessalySDK.h"

namespace qf {

QF_REGISTER_COMPONENT(UISignInPanel);

namespace {
constexpr int kDayPrize = 1003;  // the last day's arrow

// A count of 7 means that all rewards are taken, so it is no longer a day.
bool IsToday(int day) { return day >= 0 && day < UISignInPanel::kDays; }
}  // namespace

UISignInPanel::DayReward UISignInPanel::RewardOfDay(int day) {
    static constexpr DayReward kRewards[kDays] = {
        {RewardType::Golden, 1000}, {RewardType::Diamond, 5},  {RewardType::Hp, 3},         {RewardType::Golden, 1500},
        {RewardType::Diamond, 10},  {RewardType::Hp, 3},       {RewardType::Equip, kDayPrize},
    };
    // A day outside 0 to 6 yields zero gold, so the table is never indexed out of range.
    return IsToday(day) ? kRewards[day] : DayReward{RewardType::Golden, 0};
}

void UISignInPanel::Awake() { _inst = this; }

// Each step passes nullptr on, so one check at the end covers a missing UI root, a missing
// template and a template without this component.
UISignInPanel* UISignInPanel::GetOrCreate() {
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* made = root ? root->CreatePopUp(root->Prefab_UISignInPanel) : nullptr;
    UISignInPanel* panel = made ? made->GetComponent<UISignInPanel>() : nullptr;
    if (!panel) Log::Error("UISignInPanel: the UI root has no sign-in template (Prefab_UISignInPanel)");
    return panel;
}

void UISignInPanel::Start() {
    UIWidgets::Bind(m_butClose, this, [this](GameObject* ga) { OnClick(ga); });
}

void UISignInPanel::OpenSignInPanel() {
    const SaveManager* save = SaveManager::_inst.get();
    signCount = save ? save->playerData.SignInDayCount : 0;
    // With two rewards taken, the marks at 0 and 1 show and today is index 2.
    for (size_t i = 0; i < m_signIn.size(); ++i) UIWidgets::Show(m_signIn[i], static_cast<int>(i) < signCount);
    if (IsToday(signCount) && static_cast<size_t>(signCount) < m_signDays.size() && m_signDays[signCount]) {
        Button* today = m_signDays[signCount].get();
        // The flag keeps a repeated opening from binding the tap handler again.
        if (!todayBound_) {
            UIWidgets::Bind(m_signDays[signCount], this, [this](GameObject* ga) { OnSignDay(ga); });
            todayBound_ = true;
        }
        // Only today's button takes input; past and future days are switched off together.
        for (size_t i = 0; i < m_signDays.size(); ++i)
            if (m_signDays[i]) m_signDays[i]->interactable = static_cast<int>(i) == signCount;
        if (m_select) {
            // The frame becomes a child of today's button, and the zero local position puts it at
            // the button's origin wherever the layout places that.
            m_select->transform()->SetParent(today->transform(), false);
            m_select->transform()->SetLocalPosition({0, 0, 0});
            m_select->SetActive(true);
        }
    } else {
        Log::Error("UISignInPanel: all seven sign-in rewards are taken; there is no day to claim");
        UIWidgets::Show(m_select, false);
    }
    gameObject()->SetActive(true);
    UIWidgets::Show(m_butClose, false);
    if (m_Ga) {
        // The body is set to zero first so that the tween grows it from nothing to full size.
        m_Ga->transform()->SetLocalScale(Vector3(0));
        Tweens::Scale(m_Ga->transform(), 1.0f, 0.5f).SetEase(Ease::InSine);
    }
}

void UISignInPanel::OnSignDay(GameObject*) {
    // Opening the reward panel pays nothing and leaves paid_ unset, so the day can be tapped again
    // until GetReward has run.
    if (!IsToday(signCount) || paid_) return;
    const DayReward reward = RewardOfDay(signCount);
    if (UIDoubleRewardPanel* panel = UIDoubleRewardPanel::_inst.get())
        panel->OpenDoubleReward(reward.type, reward.amount, 1, true);
    else
        Log::Error("UISignInPanel: there is no reward panel to show day " + std::to_string(signCount + 1));
}

void UISignInPanel::GetReward(bool isDB) {
    SaveManager* save = SaveManager::_inst.get();
    if (!save || !IsToday(signCount) || paid_) return;
    // Set before anything is paid, so a second call during or after the payment returns at the
    // check above.
    paid_ = true;
    const DayReward reward = RewardOfDay(signCount);
    // Day index 0 pays 1000 gold, or 2000 when doubled.
    const int amount = isDB ? reward.amount * 2 : reward.amount;
    PlayerData& p = save->playerData;
    switch (reward.type) {
        case RewardType::Golden: save->SetPlayerMoney(p.PlayerMoney + amount); break;
        case RewardType::Diamond: save->SetPlayerDiamond(p.PlayerDiamond + amount); break;
        case RewardType::Hp: p.NowHP(amount); break;
        case RewardType::Equip:
            // Uses reward.amount and not amount: here the number is an equipment id, and doubling
            // 1003 would name 2006.
            save->UnlockEquipment(reward.amount);
            // An equipment panel that already exists has to redraw its bow list to show the
            // unlock.
            if (UIEquipmentPanel* locker = UIEquipmentPanel::_inst.get()) locker->ShowBtnBowList();
            break;
        default: break;
    }
    UIWidgets::Show(m_select, false);
    if (static_cast<size_t>(signCount) < m_signIn.size()) UIWidgets::Show(m_signIn[signCount], true);
    UIWidgets::Show(m_butClose, true);
    // Advances the profile only; signCount keeps the index just paid, so the first day is reported
    // as "SignIn7Day_0_Single".
    save->SignIn();
    TessalySDK::LogCustomEvent("SignIn7Day_" + std::to_string(signCount) + "_" + (isDB ? "Double" : "Single"), nullptr);
}

void UISignInPanel::OnClick(GameObject* button) {
    if (!button || button != UIWidgets::ObjectOf(m_butClose)) return;
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

void UISignInPanel::Reflect(FieldVisitor& v) {
    v.Field("signCount", signCount);
    v.Field("m_Ga", m_Ga);
    v.Field("m_signDays", m_signDays);
    v.Field("m_signIn", m_signIn);
    v.Field("m_select", m_select);
    v.Field("m_butClose", m_butClose);
    v.Method("OpenSignInPanel", this, &UISignInPanel::OpenSignInPanel);
    v.Method("GetReward", this, &UISignInPanel::GetReward);
}

}  // namespace qf
