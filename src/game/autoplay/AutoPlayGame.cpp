/*
 * Gives the built-in player its eyes and hands: queries that read the managers' and panels'
 * singletons afresh on each call, plus a few direct actions. OnScreen reduces the panels to one
 * Screen value and Describe puts it into words. The button getters hand out widgets, which
 * Tappable checks and CentreOf turns into a point to tap. StartStage, LeaveResult and
 * PlayVideoOnFake work without a tap. Absent panels are normal here and give null, false, 0 or an
 * empty Screen.
 */
#include "game/autoplay/AutoPlayGame.h"
#include "game/autoplay/AutoPlayDuel.h"
#include "engine/core/GameObject.h"
#include "engine/services/RewardedVideo.h"
#include "engine/services/RewardedVideoCard.h"
#include "engine/services/RewardedVideoDesktop.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UIUnLockPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <string>

namespace qf {
namespace {

template <class T>
GameObject* ObjectOf(const Ref<T>& component) {
    return component ? component->gameObject() : nullptr;
}
// Overload resolution prefers this plain function to the template above for a Ref<GameObject>,
// which already is the object. Shown can therefore take either kind of reference.
GameObject* ObjectOf(const Ref<GameObject>& object) { return object.get(); }
template <class T>
bool Shown(const Ref<T>& widget) {
    // An empty reference counts as hidden, and so does a widget that is active itself but sits
    // under an inactive parent.
    GameObject* go = ObjectOf(widget);
    return go && go->activeInHierarchy();
}

const UIStageMainPanel* Areas() { return UIStageMainPanel::_inst.get(); }

// The desktop's sponsored break on screen (a window run), else nullptr.
const RewardedVideoCard* VideoCard() {
    // Any other video service fails the cast, so no card is reported for it.
    auto* desktop = dynamic_cast<RewardedVideoDesktop*>(&RewardedVideo::Current());
    return desktop ? desktop->card() : nullptr;
}
const UIStageAreaPanel* Stages() { return UIStageAreaPanel::_inst.get(); }

}  // namespace

bool AutoPlayGame::Ready() {
    // The managers alone are not enough: the stage table must have entries too. The pointer tests
    // come first because the last test dereferences DataManager.
    return GameManager::_inst && DataManager::_inst && SaveManager::_inst && !DataManager::_inst->Dic_StageData.empty();
}

int AutoPlayGame::StageCount() {
    const DataManager* data = DataManager::_inst.get();
    if (!data) return 0;
    const int coins = static_cast<int>(ConfigureManager::Current().StageCoinList.size());
    // Counts stages numbered without a gap from 1, and no further than the coin list reaches.
    // Stages 1, 2 and 4 with a list of 50 coins give 2; stages 1 to 60 with the same list give 50.
    int n = 0;
    while (n < coins && data->Dic_StageData.count(std::to_string(n + 1))) ++n;
    return n;
}

const StageData* AutoPlayGame::CurrentStage() { return GameManager::CurrentStage(); }

bool AutoPlayGame::TitleShowing() { return UIManager::_inst && Shown(UIManager::_inst->GaGameTitle); }

bool AutoPlayGame::TutorialShowing() {
    return UITutorialPanel::_inst && UITutorialPanel::_inst->gameObject()->activeInHierarchy();
}

// ---- what is on screen -----------------------------------------------------------------------------

bool AutoPlayGame::CoverShowing() {
    const UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get();
    if (!menu || !Shown(menu->WhitePanel)) return false;
    // While it clears the cover lets taps through to the screen under it.
    const Image* cover = menu->WhitePanel->GetComponent<Image>();
    // A cover without an Image cannot report a fade, so it blocks for as long as it is shown.
    return !cover || !cover->IsFadingOut();
}

// The order of the tests is the priority: the first match wins. Pop-ups come before the stage and
// the map, so a pop-up is reported even while the screen behind it is still active. A new kind of
// panel belongs above whatever it can cover.
AutoPlayGame::Screen AutoPlayGame::OnScreen() {
    using Kind = Screen::Kind;
    if (CoverShowing()) return {};
    if (TitleShowing()) return {Kind::Title};
    if (VideoCard()) return {Kind::Video};
    if (NoLiveShowing()) return {Kind::OutOfEnergy};
    if (OfferShowing()) return {Kind::SupplyOffer};
    if (UILuckRewardPanel::_inst && UILuckRewardPanel::_inst->gameObject()->activeInHierarchy()) return {Kind::LuckWheel};
    if (UIGotBowPanel::_inst && UIGotBowPanel::_inst->gameObject()->activeInHierarchy()) return {Kind::BowGift};
    if (UIUnLockPanel::_inst && UIUnLockPanel::_inst->gameObject()->activeInHierarchy()) return {Kind::UnlockNotice};
    if (UIRateUsPanel::_inst && Shown(UIRateUsPanel::_inst->This_Ga)) return {Kind::RateUs};
    if (TutorialShowing()) return {Kind::Lesson};
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (pve && Shown(pve->SuccessPanel)) return {Kind::Won};
    if (pve && Shown(pve->FailedPanel)) return {Kind::Lost};
    // The result panels were ruled out just above, so Stage means the fight panel is up with
    // neither result on it. It also needs a current stage to take the number from.
    const StageData* stage = CurrentStage();
    if (pve && pve->gameObject()->activeInHierarchy() && stage) return {Kind::Stage, stage->StageID};
    // The details panel hangs on the stage screen, so it is tested before that screen; otherwise
    // an open details panel would read as AreaStages.
    if (MissionShowing()) return {MissionPlayable() ? Kind::Details : Kind::NotAvailable, MissionStage()};
    // The +1 turns an area index into a number for display: index 0 reads as "area 1 stages".
    if (StageScreenShowing() && Areas()) return {Kind::AreaStages, AreaOf(Areas()->NowChooseAreaMaxStage) + 1};
    if (AreaScreenShowing()) return {Kind::Areas};
    return {};
}

std::string AutoPlayGame::Describe(const Screen& screen) {
    using Kind = Screen::Kind;
    const std::string n = std::to_string(screen.number);
    // There is no default, so a kind added to Screen needs its own case here, or it falls through
    // to the empty text that also stands for None.
    switch (screen.kind) {
        case Kind::None: return "";
        case Kind::Title: return "title";
        case Kind::Video: return "video";
        case Kind::OutOfEnergy: return "out of energy";
        case Kind::SupplyOffer: return "supply offer";
        case Kind::LuckWheel: return "luck wheel";
        case Kind::BowGift: return "bow gift";
        case Kind::UnlockNotice: return "unlock notice";
        case Kind::RateUs: return "rate us";
        case Kind::Lesson: return "lesson";
        case Kind::Won: return "result screen, won";
        case Kind::Lost: return "result screen, lost";
        case Kind::Stage: return "stage " + n;
        case Kind::Details: return "stage " + n + " details";
        case Kind::NotAvailable: return "stage " + n + " details (not available yet)";
        case Kind::AreaStages: return "area " + n + " stages";
        case Kind::Areas: return "areas";
    }
    return "";
}

// ---- the stage map ---------------------------------------------------------------------------------

bool AutoPlayGame::AreaScreenShowing() { return Areas() && Areas()->gameObject()->activeInHierarchy(); }

bool AutoPlayGame::StageScreenShowing() { return Stages() && Stages()->gameObject()->activeInHierarchy(); }

bool AutoPlayGame::MissionShowing() { return Stages() && Shown(Stages()->ShowMissionDataPanel); }

int AutoPlayGame::MissionStage() { return Areas() ? Areas()->NowChooseMission : 0; }

bool AutoPlayGame::MissionPlayable() {
    // A missing panel, play object or Button component all leave play null, which counts as not
    // playable; OnScreen then reports NotAvailable.
    const Button* play = Stages() && Stages()->SMD_BtnPlay ? Stages()->SMD_BtnPlay->GetComponent<Button>() : nullptr;
    return play && play->IsInteractable();
}

int AutoPlayGame::ClearedStages() { return UIStageMainPanel::ClearedStages(); }

int AutoPlayGame::AreaOf(int stage) { return UIStageMainPanel::AreaOf(stage); }

bool AutoPlayGame::StageInChosenArea(int stage) {
    // The lower bound is exclusive and the upper one inclusive: a minimum of 10 and a maximum of
    // 20 hold stages 11 to 20.
    return Areas() && stage > Areas()->NowChooseAreaMinStage && stage <= Areas()->NowChooseAreaMaxStage;
}

GameObject* AutoPlayGame::AreaButton(int area) {
    // The area is a zero-based index. Negative values are rejected before the cast to size_t
    // below, which would turn them into huge indexes.
    if (!Areas() || area < 0 || area >= static_cast<int>(Areas()->_areaList.size())) return nullptr;
    return Areas()->_areaList[static_cast<size_t>(area)].get();
}

GameObject* AutoPlayGame::StageButton(int stage) {
    if (!Stages()) return nullptr;
    // Stage buttons are found by object name, so stage 7 is the active button called "7". A button
    // that exists but is hidden gives null.
    const std::string name = std::to_string(stage);
    for (const Ref<GameObject>& b : Stages()->_stageList)
        if (b && b->name() == name && b->activeInHierarchy()) return b.get();
    return nullptr;
}

GameObject* AutoPlayGame::PlayButton() { return Stages() ? Stages()->SMD_BtnPlay.get() : nullptr; }
GameObject* AutoPlayGame::CloseMissionButton() { return Stages() ? Stages()->SMD_BtnClose.get() : nullptr; }
GameObject* AutoPlayGame::BackButton() { return Stages() ? Stages()->_butClose.get() : nullptr; }

int AutoPlayGame::Energy() { return SaveManager::_inst ? SaveManager::_inst->playerData.NowHP() : 0; }

// ---- the match and its result ----------------------------------------------------------------------

bool AutoPlayGame::StartStage(int id) {
    GameManager* gm = GameManager::_inst.get();
    const DataManager* data = DataManager::_inst.get();
    if (!gm || !data) return false;
    // The stage is read before anything on screen changes, so an unknown id returns false with the
    // menu still in place.
    auto stage = data->ReadDataPrefab(std::to_string(id));
    if (!stage) return false;
    if (UIManager* ui = UIManager::_inst.get(); ui && ui->Ga_UIMainMenuPanel) ui->Ga_UIMainMenuPanel->SetActive(false);
    // The match takes over the stage data by move; stage must not be used after this.
    gm->GameStart_PVE(std::move(*stage));
    return true;
}

void AutoPlayGame::LeaveResult() {
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (!pve) return;
    // Leaves by the menu button of whichever result is up, calling the handler directly. With
    // neither panel shown nothing happens.
    if (Shown(pve->SuccessPanel)) pve->ResultBtnClick(ObjectOf(pve->BtnSP_Menu));
    else if (Shown(pve->FailedPanel)) pve->ResultBtnClick(ObjectOf(pve->BtnFP_Menu));
}

bool AutoPlayGame::MatchRunning() { return GameManager::_inst && GameManager::_inst->OnceGameStart; }

bool AutoPlayGame::ResultShowing() {
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    return pve && (Shown(pve->SuccessPanel) || Shown(pve->FailedPanel));
}

bool AutoPlayGame::SuccessShowing() { return UIPVEFightPanel::_inst && Shown(UIPVEFightPanel::_inst->SuccessPanel); }

bool AutoPlayGame::ResultWaitsForTap() { return UIPVEFightPanel::_inst && Shown(UIPVEFightPanel::_inst->Receive); }

int AutoPlayGame::ResultStars() { return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->ResultStar : 0; }

int AutoPlayGame::ResultCoins() { return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->NewGetCoin : 0; }

GameObject* AutoPlayGame::ResultTapArea() {
    // The target is the whole success panel rather than a button, so Tappable accepts a hit on
    // anything inside it.
    return UIPVEFightPanel::_inst ? ObjectOf(UIPVEFightPanel::_inst->SuccessPanel) : nullptr;
}
GameObject* AutoPlayGame::NextButton() { return UIPVEFightPanel::_inst ? ObjectOf(UIPVEFightPanel::_inst->BtnSP_Next) : nullptr; }
GameObject* AutoPlayGame::MenuButton() { return UIPVEFightPanel::_inst ? ObjectOf(UIPVEFightPanel::_inst->BtnSP_Menu) : nullptr; }
GameObject* AutoPlayGame::RetryButton() { return UIPVEFightPanel::_inst ? ObjectOf(UIPVEFightPanel::_inst->BtnFP_Retry) : nullptr; }
GameObject* AutoPlayGame::FailedMenuButton() {
    return UIPVEFightPanel::_inst ? ObjectOf(UIPVEFightPanel::_inst->BtnFP_Menu) : nullptr;
}

// ---- offers and videos -----------------------------------------------------------------------------

bool AutoPlayGame::OfferShowing() { return UISupplePanel::_inst && Shown(UISupplePanel::_inst->This_Ga); }

GameObject* AutoPlayGame::DeclineOfferButton() { return UISupplePanel::_inst ? ObjectOf(UISupplePanel::_inst->BtnClose) : nullptr; }

bool AutoPlayGame::NoLiveShowing() { return UINoLivePanel::_inst && UINoLivePanel::_inst->isShowing(); }

GameObject* AutoPlayGame::RefillButton() {
    // Unlike the close button below, the refill button is returned only while it is shown, so null
    // also means that no refill is on offer.
    return UINoLivePanel::_inst && Shown(UINoLivePanel::_inst->BtnWatchVideo) ? ObjectOf(UINoLivePanel::_inst->BtnWatchVideo)
                                                                              : nullptr;
}

GameObject* AutoPlayGame::NoLiveCloseButton() { return UINoLivePanel::_inst ? ObjectOf(UINoLivePanel::_inst->BtnClose) : nullptr; }

bool AutoPlayGame::PlayVideoOnFake() {
    auto* fake = dynamic_cast<RewardedVideoFake*>(&RewardedVideo::Current());
    if (!fake) return false;
    // A whole video passes within this one call, in the order of a real viewing: opened, rewarded,
    // closed. On another service the function has already returned false, and the caller has to
    // get through the video some other way.
    for (RewardedVideoEvent e : {RewardedVideoEvent::Opened, RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed})
        fake->Send(e);
    return true;
}

GameObject* AutoPlayGame::VideoCloseButton() {
    const RewardedVideoCard* card = VideoCard();
    // Until the card is marked rewarded there is no button to give, which makes the player wait
    // for the reward before closing.
    if (!card || !card->rewarded) return nullptr;
    Transform* close = card->transform()->Find("BtnClose");
    return close ? close->gameObject() : nullptr;
}

bool AutoPlayGame::PopUpShowing() {
    using Kind = Screen::Kind;
    // Going through OnScreen keeps its priorities: a pop-up underneath a video, the energy panel
    // or a supply offer does not count yet.
    const Kind kind = OnScreen().kind;
    return kind == Kind::LuckWheel || kind == Kind::BowGift || kind == Kind::UnlockNotice || kind == Kind::RateUs;
}

// ---- taps ------------------------------------------------------------------------------------------

bool AutoPlayGame::Tappable(GameObject* widget) {
    if (!widget || !widget->activeInHierarchy() || !UI::RectOf(widget)) return false;
    // Only a Button can veto the tap by being disabled; a widget without one, such as the result's
    // tap area, goes on to the checks below.
    if (const Button* b = widget->GetComponent<Button>(); b && !b->IsInteractable()) return false;
    const Rect r = UI::RectOf(widget)->GetScreenRect();
    // A widget less than a pixel wide or high, as when it is scaled down to nothing, is no target
    // yet.
    if (r.width < 1 || r.height < 1) return false;
    // Asks what a tap at the centre would really meet. A label inside the button passes as its
    // descendant, while a panel lying over the button makes the test fail. Only the centre is
    // tried, the same point CentreOf returns.
    GameObject* hit = UIEvents::WidgetAt(r.center());
    return hit && hit->transform()->IsChildOf(widget->transform());
}

Vector2 AutoPlayGame::CentreOf(GameObject* widget) {
    const RectTransform* rect = widget ? UI::RectOf(widget) : nullptr;
    // (0, 0) stands for a widget without a rectangle but is also an ordinary point, so check
    // Tappable before using the result.
    return rect ? rect->GetScreenRect().center() : Vector2(0);
}

// ---- the bow rig and the targets --------------------------------------------------------------------

Player* AutoPlayGame::Rig() {
    Player* rig = Player::_inst.get();
    // A rig that exists but is switched off reads as null, so callers need only one test before
    // aiming.
    return rig && rig->isActiveAndEnabled() ? rig : nullptr;
}

int AutoPlayGame::Points() {
    // The two modes keep their points apart: a duel's are in the fighter data, a stage's on the
    // fight panel.
    if (GameManager::_inst && GameManager::_inst->gameType == GameType::PVP) return AutoPlayDuel::Points();
    return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->NowPoint : 0;
}

void AutoPlayGame::LiveTargets(std::vector<Ref<TargetPrefab>>& out) {
    // The caller's vector is refilled, not appended to, so it can be reused every frame. It keeps
    // the order of TargetList and leaves out empty references, targets already hit and inactive
    // ones.
    out.clear();
    const GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    for (const Ref<TargetPrefab>& t : gm->TargetList)
        if (TargetPrefab* target = t.get(); target && !target->Shooted && target->gameObject()->activeInHierarchy())
            out.push_back(t);
}

}  // namespace qf
