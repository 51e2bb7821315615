// The challenge map: its making, opening and closing, the scroll, the tint and the cameras.
#include "game/menus/UIChallengePanel.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UIStageMap.h"
#include "game/menus/UISubActivePanel.h"
#include "game/runtime/ConfigureManager.h"

namespace qf {

// Runs a single scrolling map of stage buttons inside the main menu, made from the UI root's
// template when first asked for. Opening it lays the map out once, shows it, refreshes the
// buttons, moves the player's face to the first uncleared stage, sets the scroll position and then
// offers a follow-up panel or the lesson. The map and the stage map's two screens exclude each
// other: opening hides them, and the frame update hides the map when one of them shows. The
// content's offset is the shared state: layout and opening write it, and the update turns it into
// the map's tint.
QF_REGISTER_COMPONENT(UIChallengePanel);

namespace {

// Content offset at which MapTint's t reaches 1. It is negative because the content's lower offset
// falls as the map scrolls on: 0 gives t = 0 and -9682.5 gives t = 0.5.
constexpr float kTintSpan = -19365.0f;
constexpr float kBobFrom = 100.0f, kBobTo = 75.0f, kBobTime = 0.75f;
// GotoNowStage puts this rate back after it has zeroed the scroll's own.
constexpr float kScrollDeceleration = 0.135f;

// Null until the UI root exists or while it holds no main menu, so callers check the result.
GameObject* MainMenuObject() {
    const UIManager* root = UIManager::_inst.get();
    return root ? root->Ga_UIMainMenuPanel.get() : nullptr;
}

// The main menu's content area (the main menu's own object while it has none).
GameObject* ContentArea() {
    GameObject* menu = MainMenuObject();
    if (!menu) return nullptr;
    const UIMainMenuPanel* panel = menu->GetComponent<UIMainMenuPanel>();
    return panel && panel->ImgContent ? panel->ImgContent.get() : menu;
}

// Does not clamp t, so a value outside 0 to 1 runs past the end colours. The alpha is 1 whatever a
// and b hold.
Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

Color Rgb(float r, float g, float b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

}  // namespace

// ---- making and placing ------------------------------------------------------------------------------

bool UIChallengePanel::Available() {
    // Makes nothing. It does not look for the content area, so GetOrCreate can still return null
    // after a true here.
    if (_inst) return true;
    const UIManager* root = UIManager::_inst.get();
    return root && root->Prefab_UIChallengePanel;
}

UIChallengePanel* UIChallengePanel::GetOrCreate() {
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* parent = ContentArea();
    // The content area is needed as well as the template: without a parent nothing is made, and
    // the same error line is logged.
    if (!root || !root->Prefab_UIChallengePanel || !parent) {
        Log::Error("UIChallengePanel: the UI root has no challenge map template (Prefab_UIChallengePanel)");
        return nullptr;
    }
    GameObject* made = Instantiate(root->Prefab_UIChallengePanel, parent->transform());
    UIChallengePanel* panel = made ? made->GetComponent<UIChallengePanel>() : nullptr;
    if (!panel) {
        Log::Error("UIChallengePanel: the challenge map template has no UIChallengePanel");
        // A copy without the component would stay in the menu with nothing to drive it, so it is
        // removed before the failure is returned.
        if (made) Destroy(made);
        return nullptr;
    }
    made->SetActive(true);
    // Set here too, so that the instance is known whether or not Awake has run by now.
    _inst = panel;
    panel->PlaceInMainMenu();
    return panel;
}

// The latest map to wake takes the slot; OnDestroy empties it only if it still holds the map being
// destroyed, so an older copy going away does not drop a newer one.
void UIChallengePanel::Awake() { _inst = this; }

// Can be called again at no harm: the parent changes only when it differs, while the sibling order
// and the stretch are simply set anew.
void UIChallengePanel::PlaceInMainMenu() {
    GameObject* content = ContentArea();
    if (!content) return;
    Transform* t = transform();
    if (t->parent() != content->transform()) t->SetParent(content->transform(), false);
    // Behind the stage map, so that a stage map screen that shows covers the map at once.
    t->SetAsFirstSibling();
    // Comes after the parent is set, since stretching fits the map to the parent it has now.
    if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->Stretch();
}

// Goes only half way from 1 to the ratio of the aspects, which softens the scaling on unusual
// screens: a screen 1.2 times as wide for its height as the reference gives 1.2 - 0.1 = 1.1. A
// size of zero or less gives 1, which also avoids the division by zero.
float UIChallengePanel::MapScale(float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float r = (screenWidth / screenHeight) / kReferenceRatio;
    return r + (1.0f - r) * 0.5f;
}

// Blends through the colours in the order A, B, G, D, each band starting on the colour where the
// last one ended. At t = 0 it is A, at a third B, at two thirds G. At t = 0.5 the weight is 1 - 3
// * 0.16667 = 0.5, half way between B and G. The last band has the gentler slope 2, so t = 1 lies
// two thirds of the way from G to D.
Color UIChallengePanel::MapTint(float t) {
    const Color A = Rgb(127, 190, 239), B = Rgb(168, 168, 255), G = Rgb(151, 255, 148), D = Rgb(160, 255, 222);
    if (t <= 0.33333f) return Lerp(B, A, 1.0f - 3.0f * t);
    if (t <= 0.66666f) return Lerp(G, B, 1.0f - 3.0f * (t - 0.33333f));
    return Lerp(D, G, 1.0f - 2.0f * (t - 0.66666f));
}

// The coin list's length serves as the number of stages.
int UIChallengePanel::StageCount() { return static_cast<int>(ConfigureManager::Current().StageCoinList.size()); }

RectTransform* UIChallengePanel::ContentRect() const {
    return MapContent ? dynamic_cast<RectTransform*>(MapContent->transform()) : nullptr;
}

ScrollRect* UIChallengePanel::Scroll() const {
    // The scroll view stands four levels above the map picture.
    Transform* t = ImgNewMap ? ImgNewMap->transform() : nullptr;
    // Stops early when the hierarchy is shallower, so Scroll returns null; GotoNowStage then still
    // moves the content.
    for (int i = 0; i < 4 && t; ++i) t = t->parent();
    return t ? t->gameObject()->GetComponent<ScrollRect>() : nullptr;
}

// Takes the first positive height in order: the root's own rect transform, the root's rect field,
// then the reference height.
float UIChallengePanel::RootHeight() const {
    const UIManager* root = UIManager::_inst.get();
    if (!root) return kReferenceHeight;
    if (const auto* rect = dynamic_cast<const RectTransform*>(root->transform()); rect && rect->rect().height > 0)
        return rect->rect().height;
    return root->rect.height > 0 ? root->rect.height : kReferenceHeight;
}

// Runs once, from Start or from OpenChallengeMap, whichever comes first. A later change of screen
// size does not alter the scale or max_y.
void UIChallengePanel::LayOut() {
    if (laidOut_) return;
    laidOut_ = true;
    mapScale_ = MapScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float s = mapScale_;
    auto* picture = ImgNewMap ? dynamic_cast<RectTransform*>(ImgNewMap->transform()) : nullptr;
    pictureHeight_ = picture ? picture->rect().height : 0.0f;
    if (picture) {
        picture->SetLocalScale({s, s, 1});
        picture->SetLocalPosition({0, s * pictureHeight_ * 0.5f, 0});
    }
    // The content's height for the scroll, given in the map's scaled units. With s = 1 and a
    // picture 2000 high it is 14000 - kReferenceHeight + 238.
    max_y = s * pictureHeight_ * 7.0f - kReferenceHeight / s + 88.0f + 150.0f;
    if (RectTransform* content = ContentRect()) {
        // Both offsets carry NowBtnPosY, so their difference stays max_y: changing NowBtnPosY
        // slides the content without resizing it.
        content->SetOffsetMin({content->offsetMin().x, NowBtnPosY});
        content->SetOffsetMax({content->offsetMax().x, max_y + NowBtnPosY});
    }
}

void UIChallengePanel::Start() {
    LayOut();
    UIWidgets::Show(BtnMissionPrefab, false);
    // Close and Play share one handler, which tells them apart by the clicked object it receives.
    UIWidgets::Bind(SMD_BtnClose, this, [this](GameObject* ga) { SMD_BtnClick(ga); });
    UIWidgets::Bind(SMD_BtnPlay, this, [this](GameObject* ga) { SMD_BtnClick(ga); });
    UIWidgets::Bind(BtnBack, this, [this](GameObject*) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        CloseChallengeMap();
    });
    // The face's child bobs, not the face itself, because OpenChallengeMap moves the face to a
    // button. The start height is set before the tween, which runs from where the child stands:
    // 100 down to 75 and back, 1.5 seconds a round.
    if (Transform* bob = PlayerFace ? PlayerFace->transform()->Find("PlayerFaceBG") : nullptr) {
        const Vector3 p = bob->localPosition();
        bob->SetLocalPosition({p.x, kBobFrom, p.z});
        Tweens::LocalMoveY(bob, kBobTo, kBobTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
}

// ---- opening and closing -----------------------------------------------------------------------------

bool UIChallengePanel::IsOpen() {
    // Reads the map's own flag, so it stays true while a hidden parent keeps the map off the
    // screen; Update asks for the whole hierarchy instead.
    const UIChallengePanel* map = _inst.get();
    return map && map->ChallengeMap && map->ChallengeMap->activeSelf();
}

// Needed before the map shows: Update would hide the map again on the next frame if either screen
// were still up.
void UIChallengePanel::HideStageMapScreens() {
    if (const UIStageMap* map = UIStageMap::_inst.get()) {
        UIWidgets::Show(map->AreaScreen, false);
        UIWidgets::Show(map->StageScreen, false);
    }
}

void UIChallengePanel::ShowChallengeMap() {
    if (GameObject* menu = MainMenuObject()) menu->SetActive(true);
    HideStageMapScreens();
    gameObject()->SetActive(true);
    UIWidgets::Show(ChallengeMap, true);
    // A content area the main menu has hidden (its other screen shows) is shown again with the map.
    for (Transform* up = transform()->parent(); up && !gameObject()->activeInHierarchy(); up = up->parent())
        up->gameObject()->SetActive(true);
}

void UIChallengePanel::OpenChallengeMap() {
    // Start may not have run yet, and GotoNowStage below needs max_y.
    LayOut();
    ShowChallengeMap();
    // Buttons are made on the first opening only; every opening refreshes them, by stage numbers
    // counted from 1.
    if (Dic_BtnMission.empty()) MakeButtons();
    const int count = static_cast<int>(Dic_BtnMission.size());
    for (int n = 1; n <= count; ++n) SetBtnMission(n);
    const int cleared = UIStageMainPanel::ClearedStages();
    // With 4 stages cleared the face goes to button 5. When all are cleared there is no next
    // button and the face stays where it was.
    if (auto it = Dic_BtnMission.find(cleared + 1); it != Dic_BtnMission.end() && it->second && PlayerFace)
        PlayerFace->transform()->SetLocalPosition(it->second->transform()->localPosition());
    Basic_UnlockMissionCount = cleared;
    // Assets are held by reference counts: nothing is left to collect here.
    GotoNowStage();
    // Last, because it may start a stage or bring another panel up over the finished map.
    OfferDailyPanels();
}

void UIChallengePanel::OfferDailyPanels() {
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    // Until the lesson is passed this branch returns early, so neither daily panel is offered.
    if (!save->IsPassTutorial) {
        // The lesson comes first: stage 1 starts at once, as from the title.
        NowChooseMission = 1;
        if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) areas->StartGame();
        return;
    }
    // Supply time still running leads to the sign-in panel; otherwise the supply panel opens, if
    // it can be had.
    if (save->playerData.GetSubActiveSecond() > 0) {
        if (UIManager* ui = UIManager::_inst.get()) ui->ShowSignInPanel();
    } else if (UISubActivePanel* supply = UISubActivePanel::GetOrCreate()) {
        supply->OpenSubActivePanel();
    }
}

void UIChallengePanel::HideChallengeMap() { UIWidgets::Show(ChallengeMap, false); }

// Unlike the hiding in Update, where a stage map screen is already up, this has to bring the stage
// map back itself.
void UIChallengePanel::CloseChallengeMap() {
    HideChallengeMap();
    if (UIStageMap* map = UIStageMap::_inst.get()) map->ShowMap();
    if (UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get()) menu->StandOut(menu->BtnGame.get());
}

void UIChallengePanel::OnDestroy() {
    if (_inst.get() == this) _inst = Ref<UIChallengePanel>();
}

// Movement is stopped and the scroll view switched off before the content jumps, so that leftover
// speed cannot carry it away from the new place; both are restored afterwards.
void UIChallengePanel::GotoNowStage() {
    ScrollRect* scroll = Scroll();
    if (scroll) {
        scroll->StopMovement();
        scroll->decelerationRate = 0;
        scroll->SetEnabled(false);
    }
    if (RectTransform* content = ContentRect()) {
        content->SetOffsetMin({content->offsetMin().x, NowBtnPosY});
        content->SetOffsetMax({content->offsetMax().x, max_y + NowBtnPosY});
    }
    if (scroll) {
        scroll->decelerationRate = kScrollDeceleration;
        scroll->SetEnabled(true);
    }
}

// ---- every frame ---------------------------------------------------------------------------------------

void UIChallengePanel::Update() {
    if (!ChallengeMap || !ChallengeMap->activeInHierarchy()) return;
    // A stage map screen that shows takes the map's place.
    if (const UIStageMap* map = UIStageMap::_inst.get();
        map && (UIWidgets::IsShowing(map->AreaScreen) || UIWidgets::IsShowing(map->StageScreen))) {
        HideChallengeMap();
        return;
    }
    // Checked on every frame the map shows, so a match camera switched on meanwhile goes off
    // again. The aim camera is switched off only along with an active main camera.
    if (GameManager* gm = GameManager::_inst.get();
        gm && gm->MainCamera && gm->MainCamera->gameObject()->activeInHierarchy()) {
        gm->MainCamera->gameObject()->SetActive(false);
        if (gm->AimCamera) gm->AimCamera->gameObject()->SetActive(false);
    }
    const RectTransform* content = ContentRect();
    if (!content) return;
    const Color tint = MapTint(content->offsetMin().y / kTintSpan);
    // Compares first, so a map at rest writes no colours.
    for (const Ref<Image>& picture : ImgMapList)
        if (picture && picture->color != tint) picture->color = tint;
}

// The strings are the names handed to the visitor, so their odd spellings matter to whatever looks
// members up by name. The layout's scale, picture height and done flag are not listed: LayOut
// works them out, and it overwrites max_y as well.
void UIChallengePanel::Reflect(FieldVisitor& v) {
    v.Field("ChallengeMap", ChallengeMap);
    v.Field("BtnMissionListParent", BtnMissionListParent);
    v.Field("BtnMissionParent", BtnMissionParent);
    v.Field("BtnMissionPrefab", BtnMissionPrefab);
    v.Field("PlayerFace", PlayerFace);
    v.Field("ImgNewMap", ImgNewMap);
    v.Field("ImgMapList", ImgMapList);
    v.Field("MapContent", MapContent);
    v.Field("BtnBack", BtnBack);
    v.Field("Sprtie_PointNewHard", Sprtie_PointNewHard);
    v.Field("Sprtie_PointNewNormal", Sprtie_PointNewNormal);
    v.Field("Sprtie_PointPassHard", Sprtie_PointPassHard);
    v.Field("Sprtie_PointPassNormal", Sprtie_PointPassNormal);
    v.Field("Sprtie_PointUnlockHard", Sprtie_PointUnlockHard);
    v.Field("Sprtie_PointUnlockNormal", Sprtie_PointUnlockNormal);
    v.Field("Sprtie_Star1", Sprtie_Star1);
    v.Field("Sprtie_Star2", Sprtie_Star2);
    v.Field("Sprtie_Star3", Sprtie_Star3);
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
    v.Field("NowBtnPosY", NowBtnPosY);
    v.Field("max_y", max_y);
    v.Field("Basic_UnlockMissionCount", Basic_UnlockMissionCount);
    v.Field("FirstShowBtnMission", FirstShowBtnMission);
    v.Field("NowChooseMission", NowChooseMission);
    v.Field("GotoNext", GotoNext);
    v.Method("OpenChallengeMap", this, &UIChallengePanel::OpenChallengeMap);
    v.Method("CloseChallengeMap", this, &UIChallengePanel::CloseChallengeMap);
    v.Method("OpenMissionDataPanel", this, &UIChallengePanel::OpenMissionDataPanel);
    v.Method("OpenNextMissionDataPanelBegin", this, &UIChallengePanel::OpenNextMissionDataPanelBegin);
    v.Method("StageReset", this, &UIChallengePanel::StageReset);
}

}  // namespace qf
