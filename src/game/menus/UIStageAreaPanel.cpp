// The stage screen: its stage buttons, its mission data panel and Play, the way back and the cameras.
#include "game/menus/UIStageAreaPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/MissionDataPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include <algorithm>

namespace qf {

QF_REGISTER_COMPONENT(UIStageAreaPanel);

namespace {

// The tile colours below are chosen in ShowStages; this one is for the number on an open stage,
// while locked numbers are white.
const Color kOpenNumber(1.0f, 0.9019608f, 0.27058825f, 1.0f);
const Color kOpenTile(0.18f, 0.5f, 0.85f, 1.0f);
const Color kNextTile(0.24f, 0.68f, 0.3f, 1.0f);
const Color kLockedTile(0.42f, 0.48f, 0.56f, 1.0f);
const Color kUnavailableTile(0.3f, 0.42f, 0.58f, 1.0f);

// Accepts a null parent and returns nullptr for a missing child, so a button template may lack any
// of the optional parts.
GameObject* Child(GameObject* parent, const char* name) {
    Transform* t = parent ? parent->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void UIStageAreaPanel::Awake() { _inst = this; }

void UIStageAreaPanel::Start() {
    UIWidgets::Bind(_butClose, this, [this](GameObject* ga) { OnBtnClick(ga); });
    UIWidgets::Bind(SMD_BtnClose, this, [this](GameObject* ga) { SMD_BtnClick(ga); });
    UIWidgets::Bind(SMD_BtnPlay, this, [this](GameObject* ga) { SMD_BtnClick(ga); });
    // Handlers belong to the button slots, not to stages. ShowStages renames the slots for each
    // area, and BtnMissionClick reads the stage back from the button.
    for (const Ref<GameObject>& b : _stageList) UIWidgets::Bind(b, this, [this](GameObject* ga) { BtnMissionClick(ga); });
}

// Refreshes on every activation, so newly cleared stages and a newly chosen area show on return.
void UIStageAreaPanel::OnEnable() { ShowStages(); }

// Reuses one fixed row of buttons for whichever area is chosen: each slot gets a stage number,
// then its lock, colour and stars from the profile. Slots beyond the area's last stage are hidden.
void UIStageAreaPanel::ShowStages() {
    const UIStageMainPanel* areas = UIStageMainPanel::_inst.get();
    // The lower bound is exclusive: 10 and 20 stand for stages 11 to 20. Without the area panel
    // both are 0, and every button is hidden.
    const int first = areas ? areas->NowChooseAreaMinStage : 0;
    const int last = areas ? areas->NowChooseAreaMaxStage : 0;
    const int cleared = UIStageMainPanel::ClearedStages();
    // Points into the profile instead of copying the map; it is null without a profile, and then
    // no stars show.
    const std::map<int, int>* stars = SaveManager::_inst ? &SaveManager::_inst->playerData.ChallengeMissionData : nullptr;
    // The area is looked up from its last stage because the lower bound is not one of its own
    // stages.
    const int area = UIStageMainPanel::AreaOf(last);
    UIWidgets::SetText(Txt_AreaTitle, "AREA " + std::to_string(area + 1));
    UIWidgets::SetText(Txt_AreaStages, "STAGES " + std::to_string(first + 1) + " - " + std::to_string(last));
    for (size_t i = 0; i < _stageList.size(); ++i) {
        GameObject* button = _stageList[i].get();
        if (!button) continue;
        const int s = first + static_cast<int>(i) + 1;
        // The name is data as well as a label, because a tap finds its stage through it.
        button->SetName(std::to_string(s));
        button->SetActive(s <= last);
        if (s > last) continue;
        // The first stage not yet cleared is open too: with 7 cleared, stages 1 to 8 can be
        // chosen.
        const bool open = s <= cleared + 1;
        const bool available = MissionDataPanel::StageAvailable(s);
        Text* num = Child(button, "num") ? Child(button, "num")->GetComponent<Text>() : nullptr;
        if (num) {
            num->text = std::to_string(s);
            num->color = open ? kOpenNumber : Color::White();
        }
        if (GameObject* lock = Child(button, "suo")) lock->SetActive(!open);
        // Shown only on open stages, so a locked stage carries the lock alone.
        if (GameObject* soon = Child(button, "soon")) soon->SetActive(open && !available);
        // The first match wins: locked, then unavailable, then the next stage to clear, then the
        // plain open colour. With 7 cleared, stage 8 is green only if it is available.
        if (Image* face = button->GetComponent<Image>())
            face->color = !open ? kLockedTile : !available ? kUnavailableTile : s == cleared + 1 ? kNextTile : kOpenTile;
        GameObject* star = Child(button, "star");
        if (!star) continue;
        int won = 0;
        // A stage beyond the cleared count shows no stars even if the map has an entry for it; a
        // cleared stage without an entry counts as 0.
        if (stars && s <= cleared) {
            const auto it = stars->find(s);
            if (it != stars->end()) won = it->second;
        }
        // One object shows the whole rating: it is hidden at 0, and the sprite picked below stands
        // for one, two or three stars.
        star->SetActive(won >= 1);
        if (Image* picture = star->GetComponent<Image>(); picture && won >= 1)
            picture->sprite = won >= 3 ? _star3 : won == 2 ? _star2 : _star1;
    }
}

// While this screen runs, the match cameras are kept off. Once the main camera is inactive the
// check returns early, and if something turns it on again the next update switches it off. The aim
// camera is touched only together with the main one.
void UIStageAreaPanel::Update() {
    GameManager* gm = GameManager::_inst.get();
    if (!gm || !gm->MainCamera || !gm->MainCamera->gameObject()->activeInHierarchy()) return;
    gm->MainCamera->gameObject()->SetActive(false);
    if (gm->AimCamera) gm->AimCamera->gameObject()->SetActive(false);
}

void UIStageAreaPanel::BtnMissionClick(GameObject* ga) {
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    const int s = UIWidgets::NumberOf(ga);
    // The limit is checked again here because a locked tile still answers taps: it plays the sound
    // but opens nothing. An open stage that is unavailable does open its panel.
    if (s >= 1 && s <= UIStageMainPanel::ClearedStages() + 1) OpenMissionDataPanel(s);
}

// Only brings the area panel's object back; this screen's own object is left as it is.
void UIStageAreaPanel::OnBtnClick(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) areas->gameObject()->SetActive(true);
}

// ---- the mission data panel ------------------------------------------------------------------------

MissionDataPanel::Widgets UIStageAreaPanel::MissionWidgets() const { return MissionDataPanel::WidgetsOf(*this); }

void UIStageAreaPanel::OpenMissionDataPanel(int mission_id) {
    // Stored before the panel opens, since Play and the step to the next mission both read the
    // mission from there.
    if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) areas->NowChooseMission = mission_id;
    const bool hard = std::find(Dic_HardMission.begin(), Dic_HardMission.end(), mission_id) != Dic_HardMission.end();
    MissionDataPanel::Open(MissionWidgets(), mission_id, hard);
}

// Steps on from the mission chosen last and stops at the area's end. With 9 chosen, 9 cleared and
// an area ending at 10, stage 10 opens; from 10 nothing happens, as 11 lies past the area.
void UIStageAreaPanel::OpenNextMissionDataPanelBegin() {
    const UIStageMainPanel* areas = UIStageMainPanel::_inst.get();
    if (!areas) return;
    const int n = areas->NowChooseMission + 1;
    if (n <= UIStageMainPanel::ClearedStages() + 1 && n <= areas->NowChooseAreaMaxStage) OpenMissionDataPanel(n);
}

void UIStageAreaPanel::SMD_BtnClick(GameObject* ga) {
    if (!ga) return;
    if (ga == SMD_BtnClose.get()) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(ShowMissionDataPanel, false);
        return;
    }
    if (ga != SMD_BtnPlay.get()) return;
    // Without the area panel the mission passed on is 0, which is no stage number.
    MissionDataPanel::Play(MissionWidgets(), UIStageMainPanel::_inst ? UIStageMainPanel::_inst->NowChooseMission : 0);
}

// Goes through the Play button's own path, so a restart behaves exactly like a tap on Play. If
// that button is unset, the null check in SMD_BtnClick ends the call.
void UIStageAreaPanel::StageReset() { SMD_BtnClick(SMD_BtnPlay.get()); }

void UIStageAreaPanel::Reflect(FieldVisitor& v) {
    v.Field("_butClose", _butClose);
    v.Field("_stageList", _stageList);
    v.Field("_star1", _star1);
    v.Field("_star2", _star2);
    v.Field("_star3", _star3);
    v.Field("Dic_HardMission", Dic_HardMission);
    v.Field("ShowMissionDataPanel", ShowMissionDataPanel);
    v.Field("SMD_TxtTitle", SMD_TxtTitle);
    v.Field("Ga_Hard", Ga_Hard);
    v.Field("Ga_Normal", Ga_Normal);
    v.Field("SMD_GaStar1", SMD_GaStar1);
    v.Field("SMD_GaStar2", SMD_GaStar2);
    v.Field("SMD_GaStar3", SMD_GaStar3);
    v.Field("SMD_TxtStar1", SMD_TxtStar1);
    v.Field("SMD_TxtStar2", SMD_TxtStar2);
    v.Field("SMD_TxtStar3", SMD_TxtStar3);
    v.Field("SMD_TxtMoney1", SMD_TxtMoney1);
    v.Field("SMD_TxtMoney2", SMD_TxtMoney2);
    v.Field("SMD_TxtMoney3", SMD_TxtMoney3);
    v.Field("SMD_BtnClose", SMD_BtnClose);
    v.Field("SMD_BtnPlay", SMD_BtnPlay);
    v.Field("SMD_GaUnavailable", SMD_GaUnavailable);
    v.Field("Txt_AreaTitle", Txt_AreaTitle);
    v.Field("Txt_AreaStages", Txt_AreaStages);
    // These three are offered to the visitor by name; the button handlers are not, as Start binds
    // them directly.
    v.Method("OpenMissionDataPanel", this, &UIStageAreaPanel::OpenMissionDataPanel);
    v.Method("StageReset", this, &UIStageAreaPanel::StageReset);
    v.Method("OpenNextMissionDataPanelBegin", this, &UIStageAreaPanel::OpenNextMissionDataPanelBegin);
}

}  // namespace qf
