// The PVE panel's life: creation, button binding, the per-frame step and its fields.
#include "game/match/UIPVEFightPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UIPVEFightPanel);

// Resets state that Reflect also visits, so remembered positions or a help value that came with
// the loaded panel do not carry over. Until Dic_UIPos is filled again, Home answers with the
// widgets' current positions.
void UIPVEFightPanel::Awake() {
    Dic_UIPos.clear();
    HelpFormVideo = 1;
    _inst = this;
}

void UIPVEFightPanel::Start() {
    // The pause and video dialog's four buttons share WV_BtnClick, which receives the pressed
    // object to tell them apart.
    auto dialog = [this](GameObject* ga) { WV_BtnClick(ga); };
    for (const Ref<Button>* b : {&WV_Btn_Leave, &WV_Btn_Resume, &WV_Btn_WatchVideo, &WV_Btn_Close})
        UIWidgets::Bind(*b, this, dialog);
    UIWidgets::Bind(BtnReturnMenu, this, [this](GameObject* ga) { BtnReturnMenuClick(ga); });
    // One handler serves both result screens, so success and failure buttons all end up in
    // ResultBtnClick.
    auto result = [this](GameObject* ga) { ResultBtnClick(ga); };
    for (const Ref<Button>* b : {&BtnSP_Menu, &BtnSP_Next, &BtnSP_Video, &BtnSP_Video5, &BtnFP_Menu})
        UIWidgets::Bind(*b, this, result);
    UIWidgets::Bind(BtnFP_Retry, this, result);
    // The success panel itself is bound as well, so a tap on the panel and not on a button also
    // reaches the result handler.
    UIWidgets::BindTap(SuccessPanel, this, result);
}

// Runs every frame, also outside a match. It reads the stage type afresh each time and runs only
// the rules of that type, so the zombie warning and the time limit never run in the same frame.
void UIPVEFightPanel::Update() {
    const float dt = Time::deltaTime();
    // Hidden by zero scale while its object stays active. As the scale is written every frame, a
    // tween on this button's scale would be overwritten at once.
    UIWidgets::SetScale(UIWidgets::ObjectOf(BtnReturnMenu), ResultShowing() ? Vector3(0) : Vector3(1));
    const int type = StageType();
    if (type == StageKind::Zombie) UpdateZombieWarning(dt);
    // Grows on every stage type and is not held by TimePause here.
    OnceTime += dt;
    // The pause is not tested at this level; the frame time is passed on in full.
    if (type == StageKind::Time) UpdateTimeLimit(dt);
    // Any non-zero wind shows the panel, negative values included; calm air or a match that is not
    // running hides it.
    if (GameObject* wind = WindPanel()) wind->SetActive(GameManager::IsMatchRunning() && windPower_ != 0);
}

// The wind panel has no field of its own: it is found as the parent of GaWindJD, so moving that
// widget in the hierarchy changes what Update shows and hides. Null when the widget is unset or
// has no parent.
GameObject* UIPVEFightPanel::WindPanel() const {
    if (!GaWindJD) return nullptr;
    Transform* parent = GaWindJD->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// True while either result screen is up. Update uses it to take the return button away, so that a
// finished match cannot be left by that route as well.
bool UIPVEFightPanel::ResultShowing() const {
    return UIWidgets::IsShowing(SuccessPanel) || UIWidgets::IsShowing(FailedPanel);
}

// Gives 0 when no stage is set, so callers can compare the result with the StageKind values
// without testing for a stage.
int UIPVEFightPanel::StageType() const {
    const StageData* stage = GameManager::CurrentStage();
    return stage ? stage->StageType : 0;
}

// Follows the same rule as StageType: 0 stands for no current stage.
int UIPVEFightPanel::StageId() const {
    const StageData* stage = GameManager::CurrentStage();
    return stage ? stage->StageID : 0;
}

// Gives a widget's remembered resting place, so that an animation can start from or return to it
// wherever the widget is now. Positions are keyed by object name, so two widgets of the same name
// share one entry. A widget with no entry answers with its present local position, which may be in
// mid-movement, and an unset one with zero.
Vector3 UIPVEFightPanel::Home(const Ref<GameObject>& widget) const {
    if (!widget) return Vector3(0);
    auto it = Dic_UIPos.find(widget->name());
    return it != Dic_UIPos.end() ? it->second : widget->transform()->localPosition();
}

void UIPVEFightPanel::Reflect(FieldVisitor& v) {
    // The first group is the state of the match and its result, the groups below are widget
    // references. windPower_, which Update reads for the wind panel, is not visited.
    v.Field("Dic_UIPos", Dic_UIPos);
    v.Field("Star1_Need", Star1_Need);
    v.Field("Star2_Need", Star2_Need);
    v.Field("Star3_Need", Star3_Need);
    v.Field("MaxArrows", MaxArrows);
    v.Field("NowArrows", NowArrows);
    v.Field("NowPoint", NowPoint);
    v.Field("ResultStar", ResultStar);
    v.Field("GameTime", GameTime);
    v.Field("TimePause", TimePause);
    v.Field("TimeUp", TimeUp);
    v.Field("HelpFormVideo", HelpFormVideo);
    v.Field("OnceTime", OnceTime);
    v.Field("ShowRedPanelIntervalTime", ShowRedPanelIntervalTime);
    v.Field("_redTime", _redTime);
    v.Field("ResultType", ResultType);
    v.Field("basic_type", basic_type);
    v.Field("watchVideoState", watchVideoState);
    v.Field("NewGetCoin", NewGetCoin);
    v.Field("coin_effect", coin_effect);

    // Widgets seen during play: mission data, score, arrows, time, wind and the red warning.
    v.Field("Ga_MissionData", Ga_MissionData);
    v.Field("Txt_Target", Txt_Target);
    v.Field("Txt_Point", Txt_Point);
    v.Field("Txt_ArrowTitle", Txt_ArrowTitle);
    v.Field("Txt_ArrowNumber", Txt_ArrowNumber);
    v.Field("Img_TimeLine", Img_TimeLine);
    v.Field("PointProfess", PointProfess);
    v.Field("ImgStar1", ImgStar1);
    v.Field("ImgStar2", ImgStar2);
    v.Field("ImgStar3", ImgStar3);
    v.Field("Img_GetScoreBG1", Img_GetScoreBG1);
    v.Field("Txt_GetScore1", Txt_GetScore1);
    v.Field("GaWindJD", GaWindJD);
    v.Field("Txt_WindForce", Txt_WindForce);
    v.Field("RedPanel", RedPanel);
    v.Field("BtnReturnMenu", BtnReturnMenu);

    // Widgets of the result screens, success first and then failure.
    v.Field("ResultPanel", ResultPanel);
    v.Field("SuccessPanel", SuccessPanel);
    v.Field("SP_BG", SP_BG);
    v.Field("TxtSP_MissionName", TxtSP_MissionName);
    v.Field("ImgSP_Star", ImgSP_Star);
    v.Field("Sprite_Star1", Sprite_Star1);
    v.Field("Sprite_Star2", Sprite_Star2);
    v.Field("Sprite_Star3", Sprite_Star3);
    v.Field("TxtSP_Score", TxtSP_Score);
    v.Field("TxtSP_Money", TxtSP_Money);
    v.Field("BtnSP_Menu", BtnSP_Menu);
    v.Field("BtnSP_Next", BtnSP_Next);
    v.Field("BtnSP_Video", BtnSP_Video);
    v.Field("BtnSP_Video5", BtnSP_Video5);
    v.Field("Receive", Receive);
    v.Field("FailedPanel", FailedPanel);
    v.Field("FP_BG", FP_BG);
    v.Field("TxtFP_MissionName", TxtFP_MissionName);
    v.Field("TxtFP_Score", TxtFP_Score);
    v.Field("FP_GaStar1", FP_GaStar1);
    v.Field("FP_GaStar2", FP_GaStar2);
    v.Field("FP_GaStar3", FP_GaStar3);
    v.Field("FP_TxtStar1", FP_TxtStar1);
    v.Field("FP_TxtStar2", FP_TxtStar2);
    v.Field("FP_TxtStar3", FP_TxtStar3);
    v.Field("BtnFP_Menu", BtnFP_Menu);
    v.Field("BtnFP_Retry", BtnFP_Retry);

    // Widgets of the dialog whose buttons Start binds to WV_BtnClick.
    v.Field("GaWatchVideoForHelp", GaWatchVideoForHelp);
    v.Field("WV_Txt_Title", WV_Txt_Title);
    v.Field("Ga_ImgHelp", Ga_ImgHelp);
    v.Field("WV_Txt_Pause", WV_Txt_Pause);
    v.Field("WV_Txt_Contiune", WV_Txt_Contiune);
    v.Field("WV_Btn_Leave", WV_Btn_Leave);
    v.Field("WV_Btn_Resume", WV_Btn_Resume);
    v.Field("WV_Btn_WatchVideo", WV_Btn_WatchVideo);
    v.Field("WV_Btn_Close", WV_Btn_Close);

    // Entry points callable by name on this panel; the click handlers are not among them, since
    // Start binds those directly.
    v.Method("PVEStart", this, &UIPVEFightPanel::PVEStart);
    v.Method("ShowMissionData", this, &UIPVEFightPanel::ShowMissionData);
    v.Method("GetScore", this, &UIPVEFightPanel::GetScore);
    v.Method("SetNewWind", this, &UIPVEFightPanel::SetNewWind);
    v.Method("ShowRedPanel", this, &UIPVEFightPanel::ShowRedPanel);
    v.Method("GameEnd", this, &UIPVEFightPanel::GameEnd);
    v.Method("ShowPVEResultPanel", this, &UIPVEFightPanel::ShowPVEResultPanel);
    v.Method("WatchVideoToGetDoubleMoney", this, &UIPVEFightPanel::WatchVideoToGetDoubleMoney);
    v.Method("WatchVideoToGetHelp", this, &UIPVEFightPanel::WatchVideoToGetHelp);
    v.Method("AnimalsRelive", this, &UIPVEFightPanel::AnimalsRelive);
    v.Method("ShowPause", this, &UIPVEFightPanel::ShowPause);
    v.Method("IsWathcVideo", this, &UIPVEFightPanel::IsWathcVideo);
}

}  // namespace qf
