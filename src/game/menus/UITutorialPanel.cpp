/*
 * Runs the shooting lesson as a state machine: Update decides each frame whether the current state
 * is finished, and SetTutorialState carries out what entering the next one shows, hides or resets.
 * Two fields carry the judging of a shot across frames: waitForEnd remembers that a flight was
 * under way, and Basic_Point holds the score before it. The wind notices leave through the
 * completion callback of the tween in FlyWindHome, which also switches the bow rig back on.
 * EndLesson stops Update and swaps the match for the map behind a white flash.
 */
#include "game/menus/UITutorialPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMap.h"
#include "game/services/StatServer.h"
#include "game/services/TessalySDK.h"
#include "game/shooting/AimGeometry.h"
#include "game/shooting/Player.h"

namespace qf {

QF_REGISTER_COMPONENT(UITutorialPanel);

namespace {

constexpr int kArrowsTimes = 1000;
constexpr int kNoStar = 100000;
constexpr float kWindDirection = 270.0f;
constexpr float kFlyHome = 0.6f;
constexpr float kPulse = 1.08f, kPulseTime = 0.6f;  // the press hint breathes while it waits
constexpr float kFlashDelay = 0.25f, kFlashIn = 1.0f, kFlashOut = 1.0f;
constexpr int kLessonSection = 1, kLessonScore = 3;  // the event log's record of the lesson's end
const char* const kWelcome = "Hi there!\nLet's learn how to <color=#ff0000>shoot an arrow</color>";
const Color kHitDue(0, 0, 0, 1);
const Color kHitMade(1, 1, 1, 1);

// Without a HUD the score reads 0, which equals a Basic_Point still at 0, so a flight then counts
// as a miss.
int HudPoints() { return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->NowPoint : 0; }

void SetRig(bool on) {
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(on);
}

}  // namespace

void UITutorialPanel::Awake() { _inst = this; }

// Every hint, mark and wind notice of the lesson hidden, and the top message empty.
void UITutorialPanel::HideLessonWidgets() {
    UIWidgets::Show(ImgBG, false);
    UIWidgets::Show(ImgWindBG, false);
    UIWidgets::Show(Ga_Top, false);
    UIWidgets::Show(Ga_Press, false);
    UIWidgets::Show(ImgHit1, false);
    UIWidgets::Show(ImgHit2, false);
    UIWidgets::Show(GaWindMB, false);
    UIWidgets::Show(GaWind, false);
    UIWidgets::Show(Txt_Wind, false);
    UIWidgets::SetText(Txt_TopMessage, "");
}

void UITutorialPanel::Start() {
    HideLessonWidgets();
    UIWidgets::Show(ImgPass, false);
    SetTutorialState(TutorialState::初始);
    // SetTutorialState(初始) does not move the indicator, so this is still its placed position.
    // ShowWindNotice puts it back here, and Update compares against it before accepting a tap.
    if (GaWind) GaWind_Pos = GaWind->transform()->localPosition();
}

// ---- the states --------------------------------------------------------------------------------------

void UITutorialPanel::SetTutorialState(TutorialState state) {
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) {
        // Refilled on state changes only. A miss in 第一箭 or 第二箭 changes no state, so this stock has
        // to last through them.
        hud->NowArrows = hud->MaxArrows * kArrowsTimes;
        hud->Star1_Need = hud->Star2_Need = hud->Star3_Need = kNoStar;
    }
    switch (state) {
        case TutorialState::初始: Banner(kWelcome); break;
        case TutorialState::准备点击:
            // Set again because a miss comes back here from 瞄准, where the banner reads "Release!".
            Banner(kWelcome);
            UIWidgets::Show(Ga_Press, true);
            PulsePressHint(true);
            break;
        case TutorialState::瞄准:
            Banner("Release!");
            PulsePressHint(false);
            UIWidgets::Show(Ga_Press, false);
            break;
        case TutorialState::显示风量1:
            UIWidgets::Show(Ga_Top, false);
            ShowWindNotice(15, "Take care of the wind\nTap to continue");
            break;
        case TutorialState::第一箭:
            Banner("Hit the target twice.");
            for (const Ref<Image>* mark : {&ImgHit1, &ImgHit2}) {
                UIWidgets::Show(*mark, true);
                UIWidgets::SetColor(mark->get(), kHitDue);
            }
            break;
        case TutorialState::显示风量2: ShowWindNotice(30, "Even Bigger wind\nTap to continue"); break;
        // Nothing to set up: the banner and both marks from 第一箭 are still showing, the first mark
        // already white.
        case TutorialState::第二箭: break;
        case TutorialState::通过:
            SetRig(false);
            PulsePressHint(false);
            HideLessonWidgets();
            UIWidgets::Show(ImgPass, true);
            break;
    }
    tutorialState = state;
}

// Starts from scale 1, so the hint swings between 1 and 1.08, 0.6 seconds each way. The loop count
// of -1 means a pulse has no end of its own; states that drop the hint must call this with false.
void UITutorialPanel::PulsePressHint(bool on) {
    GameObject* hint = Ga_Press.get();
    if (!hint) return;
    Tweens::Kill(hint);
    hint->transform()->SetLocalScale(Vector3(1));
    if (on) Tweens::Scale(hint->transform(), kPulse, kPulseTime).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void UITutorialPanel::Banner(const char* message) {
    UIWidgets::Show(Ga_Top, true);
    UIWidgets::SetText(Txt_TopMessage, message);
}

// strength is in tenths: 15 is displayed as 1.5. The rig is left switched off, and FlyWindHome's
// callback is what enables it again.
void UITutorialPanel::ShowWindNotice(int strength, const char* message) {
    UIWidgets::Show(ImgWindBG, true);
    UIWidgets::Show(Txt_Wind, true);
    UIWidgets::SetText(Txt_Wind, message);
    Player* rig = Player::_inst.get();
    if (GameObject* wind = GaWind.get()) {
        // After the first notice the indicator sits at GaWindMB. Without this reset the second
        // notice would show it there, and Update would ignore the tap.
        wind->transform()->SetLocalPosition(GaWind_Pos);
        wind->transform()->SetLocalScale(Vector3(1));
        wind->SetActive(true);
    }
    if (rig) rig->SetWind(static_cast<float>(strength), kWindDirection);
    // Read back from the rig after SetWind, so the notice shows the values the rig holds; the
    // arguments serve only when there is no rig.
    const float direction = rig ? rig->WindJD : kWindDirection;
    const int power = rig ? static_cast<int>(rig->WindPower) : strength;
    if (Transform* arrow = GaWind ? GaWind->transform()->Find("WindJD") : nullptr)
        arrow->SetLocalEulerAngles({0, 0, -direction});
    // Whole and tenth are joined as integers, 15 giving "1" and "5", because std::to_string on a
    // float would print six decimals.
    if (Transform* force = GaWind ? GaWind->transform()->Find("Txt_WindForce") : nullptr)
        if (Text* t = force->gameObject()->GetComponent<Text>())
            t->text = std::to_string(power / 10) + "." + std::to_string(power % 10);
    SetRig(false);
}

// ---- every frame -------------------------------------------------------------------------------------

void UITutorialPanel::Update() {
    const Player* rig = Player::_inst.get();
    // Latched in every state, because a shot is judged when the rig is back in Stay and WaitForEnd
    // can no longer be seen.
    if (rig && rig->playerState == PlayerState::WaitForEnd) waitForEnd = true;
    const bool pressed = Input::GetMouseButtonDown(0);
    switch (tutorialState) {
        case TutorialState::初始:
            // The lesson does not enable the rig here; it waits until something else does.
            if (rig && rig->isActiveAndEnabled()) SetTutorialState(TutorialState::准备点击);
            break;
        case TutorialState::准备点击:
            if (rig && rig->playerState == PlayerState::Aim) {
                SetTutorialState(TutorialState::瞄准);
                TessalySDK::LogCustomEvent("Guide_pull");
            }
            break;
        case TutorialState::瞄准:
            if (!FlightEnded()) break;
            TessalySDK::LogCustomEvent("Guide_release");
            // Scoring is judged by change, not by amount: with Basic_Point 0, a shot worth 9 makes
            // the score 9 and is a hit; a following miss leaves 9 against 9.
            if (HudPoints() == Basic_Point) {
                SetTutorialState(TutorialState::准备点击);  // nothing scored: try again
            } else {
                Basic_Point = HudPoints();
                SetTutorialState(TutorialState::显示风量1);
                TessalySDK::LogCustomEvent("Guide_wind");
            }
            break;
        case TutorialState::显示风量1:
        case TutorialState::显示风量2:
            // Only an indicator at rest accepts the tap. Once it has started to fly, further taps
            // are ignored; the small tolerance absorbs float rounding.
            if (pressed && GaWind && glm::length(GaWind->transform()->localPosition() - GaWind_Pos) < 1e-3f)
                FlyWindHome(tutorialState == TutorialState::显示风量1 ? TutorialState::第一箭 : TutorialState::第二箭);
            break;
        case TutorialState::第一箭:
        case TutorialState::第二箭: {
            // FlightEnded comes first because it uses up the flight: a miss is consumed too, the
            // state stays, and the next shot is judged afresh.
            if (!FlightEnded() || HudPoints() == Basic_Point) break;
            Basic_Point = HudPoints();
            // Kept in a local because SetTutorialState overwrites tutorialState before the event
            // name is chosen.
            const bool first = tutorialState == TutorialState::第一箭;
            UIWidgets::SetColor((first ? ImgHit1 : ImgHit2).get(), kHitMade);
            SetTutorialState(first ? TutorialState::显示风量2 : TutorialState::通过);
            TessalySDK::LogCustomEvent(first ? "Guide_shoot1" : "Guide_shoot2");
            break;
        }
        case TutorialState::通过:
            if (pressed) EndLesson();
            break;
    }
}

// Returns true once per flight, since success clears waitForEnd. Call it at most once a frame, and
// act on the result at once.
bool UITutorialPanel::FlightEnded() {
    const Player* rig = Player::_inst.get();
    if (!waitForEnd || !rig || rig->playerState != PlayerState::Stay) return false;
    if (rig->Ga_Bow) rig->Ga_Bow->transform()->SetLocalPosition(AimGeometry::kBowRest);
    waitForEnd = false;
    return true;
}

// GaWind must be set; Update checks it before calling. The state does not change until the tween
// completes, 0.6 seconds later.
void UITutorialPanel::FlyWindHome(TutorialState next) {
    GameObject* wind = GaWind.get();
    Tweens::Kill(wind);
    Tweens::Scale(wind->transform(), Vector3(1), kFlyHome).SetEase(Ease::Linear);
    // Without GaWindMB the target is the indicator's own position, so the tween only serves as a
    // delay before the next state.
    const Vector3 home = GaWindMB ? GaWindMB->transform()->position() : wind->transform()->position();
    // The callback checks this handle because the panel may be destroyed while the indicator is
    // flying.
    Ref<UITutorialPanel> self(this);
    Tweens::Move(wind->transform(), home, kFlyHome).SetEase(Ease::Linear).OnComplete([self, next] {
        if (!self) return;
        // GaWind is left visible at its new place until HideLessonWidgets runs on passing.
        UIWidgets::Show(self->ImgBG, false);
        UIWidgets::Show(self->ImgWindBG, false);
        UIWidgets::Show(self->Txt_Wind, false);
        self->SetTutorialState(next);
        SetRig(true);
    });
}

// ---- the end -----------------------------------------------------------------------------------------

void UITutorialPanel::EndLesson() {
    // With Update stopped, more taps during the flash cannot start a second ending.
    SetEnabled(false);
    UIManager* root = UIManager::_inst.get();
    Image* flash = root ? root->ImgFlash.get() : nullptr;
    Ref<UITutorialPanel> self(this);
    // Does the actual handover, either at once when there is no flash image or when the screen is
    // fully white, so the switch of panels is covered.
    auto passed = [self, flash = Ref<Image>(flash)] {
        // Recorded before the map and the next stage's details are opened below.
        if (SaveManager* save = SaveManager::_inst.get()) save->PassTutorial();
        // The lesson's match ends here, without a result: the map takes over.
        if (GameManager* gm = GameManager::_inst.get()) gm->OnceGameStart = false;
        if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIPVEFightPanel, false);
        if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, true);
        if (UIStageMap* map = UIStageMap::_inst.get()) map->ShowMap();
        if (UIStageAreaPanel* stages = UIStageAreaPanel::_inst.get()) stages->OpenNextMissionDataPanelBegin();
        if (StatServer* log = StatServer::Instance.get())
            log->EndGame(kLessonSection, kLessonScore,
                         UIPVEFightPanel::_inst ? static_cast<int>(UIPVEFightPanel::_inst->OnceTime) : 0);
        AudioManager::PlayCue(AudioEnum::背景音乐);
        // From here on only flash is used, a handle captured separately, so the fade-out does not
        // depend on the panel.
        if (self) Destroy(self->gameObject());
        if (flash) {
            Tweens::Kill(flash.get());
            Ref<Image> held = flash;
            UIWidgets::FadeTo(flash.get(), 0.0f, kFlashOut).OnComplete([held] {
                if (held) held->gameObject()->SetActive(false);
            });
        }
        TessalySDK::LogCustomEvent("Guide_complete");
    };
    if (!flash) {
        passed();
        return;
    }
    // Made transparent before it is activated, so an earlier colour cannot show. The handover then
    // comes at 0.25 + 1.0 = 1.25 seconds, and the screen is clear again one second later.
    flash->color = Color(1, 1, 1, 0);
    flash->gameObject()->SetActive(true);
    Tweens::Kill(flash);
    UIWidgets::FadeTo(flash, 1.0f, kFlashIn).SetDelay(kFlashDelay).OnComplete(passed);
}

// The visited names are strings of their own: renaming a member does not change them.
void UITutorialPanel::Reflect(FieldVisitor& v) {
    v.Field("ImgBG", ImgBG);
    v.Field("ImgWindBG", ImgWindBG);
    v.Field("Ga_Top", Ga_Top);
    v.Field("Txt_TopMessage", Txt_TopMessage);
    v.Field("Ga_Press", Ga_Press);
    v.Field("ImgHit1", ImgHit1);
    v.Field("ImgHit2", ImgHit2);
    v.Field("GaWind", GaWind);
    v.Field("GaWindMB", GaWindMB);
    v.Field("Txt_Wind", Txt_Wind);
    v.Field("ImgPass", ImgPass);
    v.Field("GaWind_Pos", GaWind_Pos);
    v.Field("waitForEnd", waitForEnd);
    v.Field("Basic_Point", Basic_Point);
    v.Field("tutorialState", tutorialState);
    v.Method("SetTutorialState", this, &UITutorialPanel::SetTutorialState);
}

}  // namespace qf
