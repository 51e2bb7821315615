/*
 * Runs the way from the title screen to the menus, and the banners, flash and offers laid over a
 * match. Start resets the panel state and binds the buttons; a title tap then passes through
 * ClickTitle, a fade to white and LeaveTitle, which hands over to the menus. ShowWatchVideoPanel
 * has to come before ChooseWatchVideo, which acts on the offer stored in watchVideoState.
 * ClickTitle and Flash share ImgFlash, so each kills its running tween before starting another.
 * Other singletons are looked up at each use and skipped when absent.
 */
#include "game/match/UIManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/MatchLinks.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"

namespace qf {

QF_REGISTER_COMPONENT(UIManager);

namespace {
constexpr float kWaitingPanelLimit = 15.0f;
// Sorting orders for the flash's canvas: the high one draws it over the panels, the low one keeps
// it beneath an open offer.
constexpr int kFlashOverPanels = 110;
constexpr int kFlashUnderOffers = 0;

// Does nothing while no rig exists, so callers need not know whether a match has built one.
void SetRigEnabled(bool enabled) {
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(enabled);
}

// Writes the controller's own record of the video being watched. It is separate from
// UIManager::watchVideoState, which already changes when an offer opens, before the player has
// chosen.
void SetControllerVideoState(WatchVideoState state) {
    if (GameManager* gm = GameManager::_inst.get()) gm->watchVideoState = state;
}
}  // namespace

// Publishes the root for code that looks it up through _inst, such as MatchTargetServices::IsEdit,
// which answers false until this has run.
void UIManager::Awake() { _inst = this; }

void UIManager::Start() {
    // A root without a RectTransform leaves rect at its default value.
    if (auto* r = dynamic_cast<RectTransform*>(transform())) rect = r->rect();
    // The switches are also visited by Reflect, so they are cleared here to start every run
    // switched off, whatever was loaded. The ticks are refreshed afterwards to match.
    GM_Infinite = GM_DoubleScore = GM_NoWind = GM_NoBowInertia = false;
    ShowSwitchTicks();
    UIWidgets::BindTap(GaGameTitle, this, [this](GameObject* ga) { ClickTitle(ga); });
    UIWidgets::Show(GaGameTitle, true);
    UIWidgets::Show(Ga_UIStageEditPanel, false);
    IsEdit = false;
    // The alpha swings without end between the text's own value and 1, one second each way. A text
    // that is already opaque therefore does not visibly pulse.
    if (Text* t = GGT_Txt.get()) {
        Color opaque = t->color;
        opaque.a = 1;
        UIWidgets::ColorTo(t, opaque, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // All nine buttons share one handler, which tells them apart by the object it is given. A new
    // button needs an entry here and a branch in GM_BtnClick.
    for (const Ref<Button>* b : {&BtnInfinite, &BtnDoubleScore, &BtnNoWind, &BtnNoBowInertia, &BtnUnlockAllStage,
                                 &BtnDoubleCoin, &BtnDoubleDiamond, &BtnDoubleLive, &BtnGMClose})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { GM_BtnClick(ga); });
}

void UIManager::Update() {
#ifdef QF_DEVELOPMENT_BUILD
    // The stage editor is a developer's tool: release builds leave F12 alone.
    if (Input::GetKeyDown(KeyCode::F12)) {
        UIWidgets::Show(Ga_UIMainMenuPanel, false);
        UIWidgets::Show(Ga_UIStageEditPanel, true);
        IsEdit = true;
    }
#endif
    // SetWaitingPanel restarts the countdown even when it hides, so with no overlay up this merely
    // hides it again about every 15 s. The timer starts at 0, which also hides the overlay on the
    // first frame.
    if (WaitingPanelShowTime > 0)
        WaitingPanelShowTime -= Time::deltaTime();
    else
        SetWaitingPanel(false);
    // Chosen anew every frame, so an offer that opens or closes in the middle of a flash changes
    // the layering at once.
    if (ImgFlash) {
        if (Canvas* c = ImgFlash->gameObject()->GetComponent<Canvas>()) {
            c->sortingOrder = MatchLinks::Get().OfferShowing() ? kFlashUnderOffers : kFlashOverPanels;
        }
    }
#ifdef QF_DEVELOPMENT_BUILD
    if (Input::GetKeyDown(KeyCode::F10) && GMPanel) GMPanel->SetActive(!GMPanel->activeSelf());
#endif
}

// ---- title ---------------------------------------------------------------------------------------

void UIManager::ClickTitle(GameObject*) {
    // One tap starts the game; taps during the transition are not starts of their own.
    if (titleTapped_) return;
    // Stays set through the whole fade to white; LeaveTitle clears it once the title is hidden.
    titleTapped_ = true;
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    // Without a flash image there is nothing to fade, so the title is left immediately instead of
    // waiting for a tween that would never complete.
    Image* flash = ImgFlash.get();
    if (!flash) {
        LeaveTitle();
        return;
    }
    flash->gameObject()->SetActive(true);
    // Starts fully transparent, since the image may still hold the alpha of an earlier use.
    flash->color = Color(1, 1, 1, 0);
    Tweens::Kill(flash);
    // LeaveTitle runs 0.25 + 1.0 = 1.25 s after the tap, when the screen is fully white, so the
    // swap from title to menus is not seen.
    UIWidgets::FadeTo(flash, 1.0f, 1.0f).SetDelay(0.25f).OnComplete([this] { LeaveTitle(); });
}

// Swaps the title for the menus, then uncovers them. Called by ClickTitle directly or at the end
// of its fade; the white image is switched off only after it has faded back to transparent.
void UIManager::LeaveTitle() {
    UIWidgets::Show(GaGameTitle, false);
    titleTapped_ = false;
    MatchLinks::Get().StartMainMenuAndStageMap();
    if (Image* flash = ImgFlash.get()) {
        UIWidgets::FadeTo(flash, 0.0f, 1.0f).OnComplete([flash] { flash->gameObject()->SetActive(false); });
    }
    if (AdsManager::_inst) AdsManager::_inst->InitAds();
}

// ---- match banners -------------------------------------------------------------------------------

void UIManager::FMP_ShowReadyGo() {
    // Holds the PVE clock through the whole sequence, 1.0 + 2.5 = 3.5 s, until the inner timer
    // below releases it.
    if (UIPVEFightPanel::_inst) UIPVEFightPanel::_inst->TimePause = true;
    Timers::After(this, 1.0f, [this] {
        AudioManager::PlayCue(AudioEnum::人声_ready);
        CreateEffect("ready_go", transform(), 5.0f);
        // Nested in the first timer, so its 2.5 s count from the moment the banner appears. The
        // banner itself lives 5 s and outlasts the release.
        Timers::After(this, 2.5f, [] {
            // The match may have ended during the wait. Only the voice depends on that: the rig
            // and the clock are released either way, so neither stays locked.
            if (GameManager::IsMatchRunning()) AudioManager::PlayCue(AudioEnum::人声_go);
            SetRigEnabled(true);
            if (UIPVEFightPanel::_inst) UIPVEFightPanel::_inst->TimePause = false;
        });
    });
}

// The text is compared exactly and picks both voice and banner. "TIME UP" shares the finish voice,
// and "YOU ARE DEAD" plays no voice here.
void UIManager::FMP_ShowResult(const std::string& str) {
    const char* effect = nullptr;
    if (str == "FINISH") {
        AudioManager::PlayCue(AudioEnum::人声_finish);
        effect = "finish";
    } else if (str == "TIME UP") {
        AudioManager::PlayCue(AudioEnum::人声_finish);
        effect = "time_up";
    } else if (str == "YOU ARE DEAD") {
        effect = "youareDead";
    }
    if (effect) CreateEffect(effect, transform(), 5.0f);
}

void UIManager::Flash(Arrow* arrow) {
    if (!GameManager::IsMatchRunning()) return;
    Image* flash = ImgFlash.get();
    if (!flash) return;
    flash->color = Color(1, 1, 1, 0.35f);
    flash->gameObject()->SetActive(true);
    // Paused here and resumed only by the completion callback below, so the pause lasts as long as
    // the tween: 0.03 s of delay plus 0.05 s of fade, 0.08 s in all.
    if (arrow) arrow->SetPause(true);
    Tweens::Kill(flash);
    // The callback keeps a Ref and tests it before use, because the arrow may be destroyed before
    // the fade ends.
    Ref<Arrow> held(arrow);
    UIWidgets::FadeTo(flash, 0.0f, 0.05f)
        .SetEase(Ease::Linear)
        .SetDelay(0.03f)
        .OnComplete([held] {
            if (held) held->SetPause(false);
        });
}

// Returns nullptr also when there is no data owner or no parent, so a caller that uses the result
// must test it. FMP_ShowReadyGo and FMP_ShowResult ignore it, and a missing effect just shows
// nothing.
GameObject* UIManager::CreateEffect(const std::string& name, Transform* parent, float lifetime) {
    GameObject* prefab = DataManager::_inst ? DataManager::_inst->GetEffectByName(name) : nullptr;
    if (!prefab || !parent) return nullptr;
    GameObject* effect = Instantiate(prefab, parent);
    if (!effect) return nullptr;
    // Overrides whatever scale and position the template was saved with, so the effect sits on its
    // parent's origin.
    effect->transform()->SetLocalScale({1, 1, 1});
    effect->transform()->SetLocalPosition({0, 0, 0});
    if (lifetime > 0) Destroy(effect, lifetime);
    return effect;
}

GameObject* UIManager::CreatePopUp(const Ref<GameObject>& prefab) {
    if (!prefab) return nullptr;
    GameObject* panel = Instantiate(prefab, transform());
    if (!panel) return nullptr;
    panel->transform()->SetLocalPosition({0, 0, 0});
    // The quaternion takes w first, so these values mean no rotation. The scale is left as the
    // template has it.
    panel->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    return panel;
}

// ---- watch-video choice --------------------------------------------------------------------------

void UIManager::ShowWatchVideoPanel(WatchVideoState state) {
    if (GameManager* gm = GameManager::_inst.get()) gm->IsVideoDownLoad();
    watchVideoState = state;
    // The energy offer does not depend on a stage, so it is handled before the stage is looked up.
    if (state == WatchVideoState::WatchVideoForGetPower) {
        SetRigEnabled(false);
        MatchLinks::Get().ShowNoLivePanel();
        return;
    }
    const StageData* stage = GameManager::CurrentStage();
    const int type = stage ? stage->StageType : 0;
    // A zombie stage has no relive offer: it returns before the rig is switched off, so play goes
    // on.
    if (type == StageKind::Zombie) return;
    SetRigEnabled(false);
    if (!UIPVEFightPanel::_inst) return;
    // The argument tells the panel which dialog to show: 1 for stages limited by arrows or
    // animals, 2 for those limited by time.
    if (type == StageKind::Arrow || type == StageKind::Animal)
        UIPVEFightPanel::_inst->ShowPause(1);
    else if (type == StageKind::Time)
        UIPVEFightPanel::_inst->ShowPause(2);
}

void UIManager::ChooseWatchVideo(bool _yes) {
    const StageData* stage = GameManager::CurrentStage();
    const int type = stage ? stage->StageType : 0;
    // Accepting only starts the video and records in the controller what it is for; no reward is
    // given here. The state is recorded even when there is no ads manager.
    if (_yes) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        if (watchVideoState == WatchVideoState::WatchVideoForContinue) {
            if (AdsManager::_inst)
                AdsManager::_inst->ShowRewardVideo(static_cast<int>(type == StageKind::Time ? AdsManager::VideoType::relive_time
                                                                                            : AdsManager::VideoType::relive));
            SetControllerVideoState(WatchVideoState::WatchVideoForContinue);
        } else if (watchVideoState == WatchVideoState::WatchVideoForGetPower) {
            if (AdsManager::_inst) AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::battery_add));
            SetControllerVideoState(WatchVideoState::WatchVideoForGetPower);
        }
        return;
    }
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    // Declining the relive offer ends the match. The rig, switched off when the offer opened, is
    // switched on again first, even if no PVE panel is left to end.
    if (watchVideoState == WatchVideoState::WatchVideoForContinue) {
        SetRigEnabled(true);
        if (!UIPVEFightPanel::_inst) return;
        if (type == StageKind::Arrow || type == StageKind::Animal)
            UIPVEFightPanel::_inst->GameEnd("FINISH");
        else if (type == StageKind::Time)
            UIPVEFightPanel::_inst->GameEnd("TIME UP");
    }
}

// ---- sign-in and busy overlay --------------------------------------------------------------------

void UIManager::ShowSignInPanel() {
    SaveManager* save = SaveManager::_inst.get();
    // The flag is set below as soon as the calendar opens, so a second call does nothing. Without
    // a save manager there is no flag to consult, and the calendar opens on every call.
    if (save && save->playerData.IsSignIn) return;
    MatchLinks::Get().OpenSignInPanel();
    if (save) save->playerData.IsSignIn = true;
}

// Restarts the 15 s limit on every call, so showing the overlay again while it is up extends its
// stay.
void UIManager::SetWaitingPanel(bool _show) {
    UIWidgets::Show(GaWaitingPanel, _show);
    WaitingPanelShowTime = kWaitingPanelLimit;
}

// Visits the fields by name. rect and titleTapped_ are left out because they belong to the running
// session: Start measures the first, and title taps drive the second.
void UIManager::Reflect(FieldVisitor& v) {
    v.Field("Ga_UIMainMenuPanel", Ga_UIMainMenuPanel);
    v.Field("Ga_UIStageEditPanel", Ga_UIStageEditPanel);
    v.Field("Ga_UIPVPFightPanel", Ga_UIPVPFightPanel);
    v.Field("Ga_UIPVEFightPanel", Ga_UIPVEFightPanel);
    v.Field("Ga_UITutorialPanel", Ga_UITutorialPanel);
    v.Field("Prefab_UIChallengePanel", Prefab_UIChallengePanel);
    v.Field("Prefab_UIEquipmentPanel", Prefab_UIEquipmentPanel);
    v.Field("Prefab_UIPVPFightPanel", Prefab_UIPVPFightPanel);
    v.Field("Prefab_UIPVEFightPanel", Prefab_UIPVEFightPanel);
    v.Field("Prefab_UITutorialPanel", Prefab_UITutorialPanel);
    v.Field("Prefab_UILuckRewardPanel", Prefab_UILuckRewardPanel);
    v.Field("Prefab_UIGotBowPanel", Prefab_UIGotBowPanel);
    v.Field("Prefab_UIUnLockPanel", Prefab_UIUnLockPanel);
    v.Field("Prefab_UISubActivePanel", Prefab_UISubActivePanel);
    v.Field("Prefab_UISignInPanel", Prefab_UISignInPanel);
    v.Field("IsEdit", IsEdit);
    v.Field("GaGameTitle", GaGameTitle);
    v.Field("GGT_Txt", GGT_Txt);
    v.Field("ImgFlash", ImgFlash);
    v.Field("WaitingPanelShowTime", WaitingPanelShowTime);
    v.Field("GaWaitingPanel", GaWaitingPanel);
    v.Field("GMPanel", GMPanel);
    v.Field("BtnInfinite", BtnInfinite);
    v.Field("BtnDoubleScore", BtnDoubleScore);
    v.Field("BtnNoWind", BtnNoWind);
    v.Field("BtnNoBowInertia", BtnNoBowInertia);
    v.Field("BtnUnlockAllStage", BtnUnlockAllStage);
    v.Field("BtnDoubleCoin", BtnDoubleCoin);
    v.Field("BtnDoubleDiamond", BtnDoubleDiamond);
    v.Field("BtnDoubleLive", BtnDoubleLive);
    v.Field("BtnGMClose", BtnGMClose);
    v.Field("ChooseInfinite", ChooseInfinite);
    v.Field("ChooseDoubleScore", ChooseDoubleScore);
    v.Field("ChooseNoWind", ChooseNoWind);
    v.Field("ChooseNoBowInertia", ChooseNoBowInertia);
    v.Field("GM_Infinite", GM_Infinite);
    v.Field("GM_DoubleScore", GM_DoubleScore);
    v.Field("GM_NoWind", GM_NoWind);
    v.Field("GM_NoBowInertia", GM_NoBowInertia);
    v.Field("SpriteList_Coin", SpriteList_Coin);
    v.Field("SpriteList_Diamond", SpriteList_Diamond);
    v.Field("SpriteList_Live", SpriteList_Live);
    v.Field("SpriteList_Arrow", SpriteList_Arrow);
    v.Field("SpriteList_Time", SpriteList_Time);
    v.Field("watchVideoState", watchVideoState);
    v.Field("IsEdit", IsEdit);
    // Methods are offered by name with this object already bound to them.
    v.Method("FMP_ShowReadyGo", this, &UIManager::FMP_ShowReadyGo);
    v.Method("FMP_ShowResult", this, &UIManager::FMP_ShowResult);
    v.Method("ShowWatchVideoPanel", this, &UIManager::ShowWatchVideoPanel);
    v.Method("ChooseWatchVideo", this, &UIManager::ChooseWatchVideo);
    v.Method("ShowSignInPanel", this, &UIManager::ShowSignInPanel);
    v.Method("SetWaitingPanel", this, &UIManager::SetWaitingPanel);
}

}  // namespace qf
