/*
 * Runs the main menu: it binds the buttons, keeps the top bar and the setting marks in step with
 * the saved profile, and switches between the stage map, the challenge map and the equipment
 * panel. Nothing notifies the menu of a change; Update compares the current values with those last
 * shown and writes only the differences. A button handler therefore changes the profile, and the
 * display follows. Several buttons share one handler, which tells them apart by the object passed
 * in.
 */
#include "game/menus/UIMainMenuPanel.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIChallengePanel.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/runtime/ConfigureManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIMainMenuPanel);

namespace {
// Used both for the payment and for the amount shown, so the two cannot differ.
constexpr int kNewDayGiftCoins = 500;
const Vector3 kStandOut{1.2f, 1.2f, 1.2f};

// Called every frame for the recovery countdown, so equal text is left alone. A label that is not
// set is skipped.
void SetTextIfChanged(const Ref<Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}
}  // namespace

void UIMainMenuPanel::Awake() { _inst = this; }

void UIMainMenuPanel::Start() {
    // Opening, closing and confirming the picture choice share one handler, which is given the
    // pressed object to tell them apart.
    UIWidgets::Bind(BtnChooseFace, this, [this](GameObject* ga) { BtnClickFace(ga); });
    UIWidgets::Bind(BtnFaceClose, this, [this](GameObject* ga) { BtnClickFace(ga); });
    UIWidgets::Bind(BtnFaceOK, this, [this](GameObject* ga) { BtnClickFace(ga); });
    for (const Ref<Button>& picture : BtnFaceList)
        UIWidgets::Bind(picture, this, [this](GameObject* ga) { BtnClickChooseFace(ga); });
    // The list holds addresses because Bind needs the member references themselves; a button added
    // to it also needs its own branch in BtnClick_Setting.
    for (const Ref<Button>* b : {&BtnSetting, &BtnMusic, &BtnSound, &BtnSteadyAim, &BtnSettingClose})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { BtnClick_Setting(ga); });
    UIWidgets::Bind(BtnGame, this, [this](GameObject* ga) { Bottom_BtnClick(ga); });
    UIWidgets::Bind(BtnEquipment, this, [this](GameObject* ga) { Bottom_BtnClick(ga); });
    UIWidgets::Bind(BtnChallengeMap, this, [this](GameObject* ga) { Bottom_BtnClick(ga); });
    UIWidgets::Show(WhitePanel, false);
    // The fifth picture's sprite is kept before InitFace runs, so builtInFifth_ holds what the
    // button carried when the menu started. The size check guards index 4 against a shorter list.
    if (BtnFaceList.size() >= 5 && BtnFaceList[4]) {
        if (Image* fifth = BtnFaceList[4]->gameObject()->GetComponent<Image>()) builtInFifth_ = fifth->sprite;
    }
    InitFace();
    ShowEquipmentButton();
    ShowChallengeButton();
}

void UIMainMenuPanel::Update() {
    PlaceTopBar();
    ShowTopBarValues();
    if (UIWidgets::IsShowing(SettingPanel)) ShowSwitchMarks();
    // Asked every frame because a panel or its template can appear or go while the menu is up;
    // both calls return early when nothing has changed.
    ShowEquipmentButton();
    ShowChallengeButton();
    TakePickedPicture();
}

// ---- top bar ---------------------------------------------------------------------------------------

void UIMainMenuPanel::PlaceTopBar() {
    if (!ImgTop) return;
    // The UI root's rectangle as it is now, so a resized window keeps the bar at its top edge.
    const UIManager* root = UIManager::_inst.get();
    // When the root's transform is not a RectTransform, the cast gives null and the root's own
    // rect supplies the height. With no root at all the height is 0 and the bar sits at the
    // centre.
    const auto* rect = root ? dynamic_cast<const RectTransform*>(root->transform()) : nullptr;
    const float h = rect ? rect->rect().height : (root ? root->rect.height : 0.0f);
    // Positions count from the centre with y upwards, so the top edge is at half the height: a
    // root 1920 high puts the bar at y = 960.
    const Vector3 place(0, h * 0.5f, 0);
    if (ImgTop->transform()->localPosition() != place) ImgTop->transform()->SetLocalPosition(place);
}

void UIMainMenuPanel::ShowTopBarValues() {
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    const PlayerData& p = save->playerData;
    const int basic = ConfigureManager::Current().Basic_HP;
    // The label joins two numbers, so a change in either rebuilds it: 3 health with a basic value
    // of 5 reads "3/5".
    if (p.NowHP() != shownHP_ || basic != shownBasicHP_) {
        shownHP_ = p.NowHP();
        shownBasicHP_ = basic;
        SetTextIfChanged(Txt_PlayerHP, std::to_string(shownHP_) + "/" + std::to_string(basic));
    }
    // The countdown is already a string, so it is compared with the label itself instead of with a
    // remembered number.
    SetTextIfChanged(Txt_PlayerHPRecoveTime, save->StrTimeDValue);
    // The remembered number saves building a string on frames where the money has not changed. The
    // diamonds below work the same way.
    if (p.PlayerMoney != shownMoney_) {
        shownMoney_ = p.PlayerMoney;
        SetTextIfChanged(Txt_PlayerMoney, std::to_string(shownMoney_));
    }
    if (p.PlayerDiamond != shownDiamond_) {
        shownDiamond_ = p.PlayerDiamond;
        SetTextIfChanged(Txt_PlayerDiamond, std::to_string(shownDiamond_));
    }
}

// ---- settings --------------------------------------------------------------------------------------

void UIMainMenuPanel::BtnClick_Setting(GameObject* button) {
    // The branches compare object pointers, so the press is matched by identity and not by the
    // button's name.
    if (!button) return;
    SaveManager* save = SaveManager::_inst.get();
    if (button == UIWidgets::ObjectOf(BtnSetting)) {
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        UIWidgets::Show(SettingPanel, true);
        ShowSwitchMarks();
    } else if (button == UIWidgets::ObjectOf(BtnMusic)) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        // Each switch inverts the stored setting through its setter and leaves the mark alone; the
        // refresh at the end of this method draws the new state.
        if (save) save->SetSetting_Music(!save->Setting_Music);
    } else if (button == UIWidgets::ObjectOf(BtnSound)) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        if (save) save->SetSetting_Sound(!save->Setting_Sound);
    } else if (button == UIWidgets::ObjectOf(BtnSteadyAim)) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        if (save) save->SetSetting_SteadyAim(!save->Setting_SteadyAim);
    } else if (button == UIWidgets::ObjectOf(BtnSettingClose)) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(SettingPanel, false);
    }
    // Covers the three switches, whose marks then change with the press instead of at the next
    // Update. After closing, the panel is hidden and this is skipped.
    if (UIWidgets::IsShowing(SettingPanel)) ShowSwitchMarks();
}

void UIMainMenuPanel::ShowSwitchMarks() {
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    // SetActive is called only on a real change, since this runs every frame while the settings
    // are open.
    auto mark = [](const Ref<GameObject>& on, bool value) {
        if (on && on->activeSelf() != value) on->SetActive(value);
    };
    mark(BtnMusicOpen, save->Setting_Music);
    mark(BtnSoundOpen, save->Setting_Sound);
    mark(BtnSteadyAimOpen, save->Setting_SteadyAim);
}

// ---- bottom buttons ----------------------------------------------------------------------------------

bool UIMainMenuPanel::EquipmentPanelAvailable() {
    // The panel counts as available when it exists or when the root has a template to make it
    // from, which Bottom_BtnClick does on the first press.
    const UIManager* root = UIManager::_inst.get();
    return UIEquipmentPanel::_inst || (root && root->Prefab_UIEquipmentPanel);
}

GameObject* UIMainMenuPanel::EquipmentPanelObject() const {
    // Null until an equipment panel exists, so callers that only want to hide it have nothing to
    // do then.
    return UIEquipmentPanel::_inst ? UIEquipmentPanel::_inst->gameObject() : nullptr;
}

void UIMainMenuPanel::ShowEquipmentButton() {
    const int available = EquipmentPanelAvailable() ? 1 : 0;
    // Show is called only when the answer changes, not on every frame.
    if (available == equipmentButtonShown_) return;
    equipmentButtonShown_ = available;
    UIWidgets::Show(BtnEquipment, available == 1);
}

void UIMainMenuPanel::ShowChallengeButton() {
    const int available = UIChallengePanel::Available() ? 1 : 0;
    if (available == challengeButtonShown_) return;
    challengeButtonShown_ = available;
    UIWidgets::Show(BtnChallengeMap, available == 1);
}

void UIMainMenuPanel::StandOut(GameObject* button) {
    // All three are set on each call, so the earlier choice needs no remembering: the chosen one
    // gets 1.2 and the other two go back to 1.
    for (GameObject* b : {BtnGame.get(), BtnChallengeMap.get(), BtnEquipment.get()})
        if (b) b->transform()->SetLocalScale(b == button ? kStandOut : Vector3(1, 1, 1));
}

void UIMainMenuPanel::MainMenuStart() {
    if (_UIChallengePanel) _UIChallengePanel->SetActive(true);
    // Only the stage button is enlarged here; the other two keep their scale until StandOut sets
    // all three at the next press.
    if (BtnGame) BtnGame->transform()->SetLocalScale(kStandOut);
    if (ImgContent) ImgContent->SetActive(true);
}

void UIMainMenuPanel::Bottom_BtnClick(GameObject* button) {
    // The name is taken before the null check because the log line below uses it even when there
    // is no button.
    const std::string name = button ? button->name() : "nothing";
    if (!button || (button != BtnGame.get() && button != BtnEquipment.get() && button != BtnChallengeMap.get())) {
        Log::Info("Bottom_BtnClick:" + name);
        return;
    }
    // Both refusals come before the sound, the scaling and the panel changes, so a refused press
    // leaves the menu as it was.
    if (button == BtnEquipment.get() && !EquipmentPanelAvailable()) {
        Log::Error("Bottom_BtnClick: there is no equipment panel to open; the stage map stays");
        return;
    }
    if (button == BtnChallengeMap.get() && !UIChallengePanel::Available()) {
        Log::Error("Bottom_BtnClick: there is no challenge map to open; the stage map stays");
        return;
    }
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    StandOut(button);
    if (button == BtnChallengeMap.get()) {
        UIWidgets::Show(ImgContent, true);
        if (GameObject* locker = EquipmentPanelObject()) locker->SetActive(false);
        // The map is made on its first use, and the check covers the case where it cannot be made.
        if (UIChallengePanel* map = UIChallengePanel::GetOrCreate()) map->OpenChallengeMap();
    } else if (button == BtnEquipment.get()) {
        UIWidgets::Show(_UIChallengePanel, false);
        if (UIChallengePanel::IsOpen()) UIChallengePanel::_inst->HideChallengeMap();
        GameObject* locker = EquipmentPanelObject();
        // The first press makes the panel under ImgContent; later presses find it through
        // EquipmentPanelObject and only show it again.
        if (!locker && UIManager::_inst && ImgContent) {
            locker = Instantiate(UIManager::_inst->Prefab_UIEquipmentPanel.get(), ImgContent->transform());
            if (locker) {
                // Scale and position are set after parenting, so the panel sits at the centre of
                // its parent whatever the template's own values were.
                locker->transform()->SetLocalScale({1, 1, 1});
                locker->transform()->SetLocalPosition({0, 0, 0});
            }
        }
        if (locker) locker->SetActive(true);
        // _inst is read again here because it was still empty at the start of a press that had to
        // make the panel.
        if (UIEquipmentPanel* panel = UIEquipmentPanel::_inst.get()) panel->OpenEquipmentPanel();
        if (UIStageAreaPanel::_inst) UIStageAreaPanel::_inst->gameObject()->SetActive(false);
    } else {
        // Only the stage button gets this far, since any other object was turned away at the top.
        UIWidgets::Show(_UIChallengePanel, true);
        UIWidgets::Show(ImgContent, true);
        if (GameObject* locker = EquipmentPanelObject()) locker->SetActive(false);
    }
    Log::Info("Bottom_BtnClick:" + name);
}

// ---- daily gift ----------------------------------------------------------------------------------------

void UIMainMenuPanel::GetNewDayGift() {
    // Does not look at the date itself, so the caller must have settled that today's gift is due;
    // each call with a profile pays 500 coins.
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    save->AddPlayerMoney(kNewDayGiftCoins);
    save->SaveDateTime_NewDayGift();
    // The coins are already in the profile by now, so without a reward panel only the display is
    // left out.
    if (UIDoubleRewardPanel* reward = UIDoubleRewardPanel::_inst.get())
        reward->OpenDoubleReward(RewardType::Golden, kNewDayGiftCoins, 1, false);
}

void UIMainMenuPanel::Reflect(FieldVisitor& v) {
    // The values remembered for the display, such as shownMoney_ and equipmentButtonShown_, are
    // not visited, nor is builtInFifth_, which Start takes from the scene.
    v.Field("facePath", facePath);
    v.Field("choosefaceId", choosefaceId);
    v.Field("ImgContent", ImgContent);
    v.Field("_UIChallengePanel", _UIChallengePanel);
    v.Field("ImgTop", ImgTop);
    v.Field("Txt_PlayerMoney", Txt_PlayerMoney);
    v.Field("Txt_PlayerDiamond", Txt_PlayerDiamond);
    v.Field("Txt_PlayerHP", Txt_PlayerHP);
    v.Field("Txt_PlayerHPRecoveTime", Txt_PlayerHPRecoveTime);
    v.Field("ImgBottom", ImgBottom);
    v.Field("BtnGame", BtnGame);
    v.Field("BtnEquipment", BtnEquipment);
    v.Field("BtnChallengeMap", BtnChallengeMap);
    v.Field("BtnSetting", BtnSetting);
    v.Field("SettingPanel", SettingPanel);
    v.Field("BtnMusic", BtnMusic);
    v.Field("BtnMusicOpen", BtnMusicOpen);
    v.Field("BtnSound", BtnSound);
    v.Field("BtnSoundOpen", BtnSoundOpen);
    v.Field("BtnSteadyAim", BtnSteadyAim);
    v.Field("BtnSteadyAimOpen", BtnSteadyAimOpen);
    v.Field("BtnSettingClose", BtnSettingClose);
    v.Field("BtnChooseFace", BtnChooseFace);
    v.Field("FacePanel", FacePanel);
    v.Field("BtnFaceList", BtnFaceList);
    v.Field("ImgFaceChoose", ImgFaceChoose);
    v.Field("BtnFaceClose", BtnFaceClose);
    v.Field("BtnFaceOK", BtnFaceOK);
    v.Field("WhitePanel", WhitePanel);
    // Of the click handlers none is listed here; they are reached through the bindings made in
    // Start.
    v.Method("MainMenuStart", this, &UIMainMenuPanel::MainMenuStart);
    v.Method("GetNewDayGift", this, &UIMainMenuPanel::GetNewDayGift);
    v.Method("InitFace", this, &UIMainMenuPanel::InitFace);
    v.Method("LoadGalleryPicture", this, &UIMainMenuPanel::LoadGalleryPicture);
}

}  // namespace qf
