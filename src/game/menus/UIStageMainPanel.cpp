/*
 * Shows the progress through the areas and leads from an area to its stages. The number of stage
 * records in the save decides which areas are open, and their star values feed the counters.
 * ShowAreas runs on each enabling and keeps that number in MaxMission, against which SelectArea
 * judges a tap; SelectArea then stores the stage range and swaps this screen for the stage screen.
 * StartGame takes the same path for a player still in the lesson, so it refreshes MaxMission
 * first. The top buttons are worked out anew on every frame.
 */
#include "game/menus/UIStageMainPanel.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/ProfileTime.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UISubActivePanel.h"
#include "game/services/AdsManager.h"
#include <algorithm>

namespace qf {

QF_REGISTER_COMPONENT(UIStageMainPanel);

namespace {

// "{0}/{1}"
std::string Ratio(int part, int whole) { return std::to_string(part) + "/" + std::to_string(whole); }

// Gives nullptr when the button, the child at `path` or its Text is missing; ShowAreas then skips
// that counter.
Text* TextAt(GameObject* button, const char* path) {
    Transform* t = button ? button->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// Whether a panel made from a UI root's template can open: it exists, or its template is there.
template <class Panel>
bool PanelAvailable(Ref<GameObject> UIManager::*prefab) {
    // `prefab` is a pointer to member, so each caller names the template field of its own panel. A
    // panel that already exists counts even without a UI root.
    const UIManager* root = UIManager::_inst.get();
    return Panel::_inst || (root && root->*prefab);
}

}  // namespace

// ---- the area table --------------------------------------------------------------------------------

int UIStageMainPanel::ClearedStages() {
    // The number of records doubles as the highest cleared stage, which holds only while the
    // records have no gaps. Without a save it is 0, which leaves just area 0 open.
    const SaveManager* save = SaveManager::_inst.get();
    return save ? static_cast<int>(save->playerData.ChallengeMissionData.size()) : 0;
}

// Area -1 gives 0, the lower bound that callers need for area 0. An index beyond the table is
// clamped to the last entry, so area 20 and above give 300.
int UIStageMainPanel::AreaLastStage(int area) {
    if (area < 0) return 0;
    return area_stage[static_cast<size_t>(std::min<int>(area, static_cast<int>(area_stage.size()) - 1))];
}

// Finds the first area whose last stage is not below `stage`: 15 gives area 0, 16 gives area 1,
// and 0 or 301 gives -1.
int UIStageMainPanel::AreaOf(int stage) {
    if (stage < 1) return -1;
    for (size_t i = 0; i < area_stage.size(); ++i)
        if (stage <= area_stage[i]) return static_cast<int>(i);
    return -1;
}

// Area 0 is compared with 0 and so is open from the start; area 1 needs 15 cleared stages and area
// 2 needs 32.
bool UIStageMainPanel::AreaOpen(int area, int cleared) { return cleared >= AreaLastStage(area - 1); }

// ---- the screen ------------------------------------------------------------------------------------

void UIStageMainPanel::Awake() {
    _inst = this;
    for (size_t i = 0; i < _areaList.size(); ++i) {
        GameObject* button = _areaList[i].get();
        if (!button) continue;
        // The index is stored as the object's name, and OnClickArea gets the area from the tapped
        // object through UIWidgets::NumberOf. Empty slots are skipped without shifting the numbers
        // of the buttons after them.
        button->SetName(std::to_string(i));
        UIWidgets::Bind(_areaList[i], this, [this](GameObject* ga) { OnClickArea(ga); });
    }
    for (const Ref<GameObject>* b : {&BtnNewDayGift, &BtnLuckGift, &BtnLoginRaward, &BtnSubActive})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { TopBtnClick(ga); });
}

void UIStageMainPanel::OnEnable() {
    // The two screens take turns: this one hides the stage screen when it comes up, and SelectArea
    // does the reverse.
    UIWidgets::Show(_stagePanel, false);
    ShowAreas();
    ShowTopButtons();
}

void UIStageMainPanel::ShowAreas() {
    const int cleared = ClearedStages();
    MaxMission = cleared;
    const std::map<int, int>* stars = SaveManager::_inst ? &SaveManager::_inst->playerData.ChallengeMissionData : nullptr;
    for (size_t i = 0; i < _areaList.size(); ++i) {
        GameObject* button = _areaList[i].get();
        if (!button) continue;
        // The area owns stages a + 1 to b. With 20 cleared, area 1 has a = 15 and b = 32, so it
        // shows 5/17; area 2 has a = 32, where 20 - 32 is raised to 0, and its shadow is on
        // because 20 < 32.
        const int a = AreaLastStage(static_cast<int>(i) - 1), b = AreaLastStage(static_cast<int>(i));
        const int count = b - a;
        const int done = cleared >= b ? count : std::max(cleared - a, 0);
        int threeStars = 0;
        // Stops at the last cleared stage, and does not run at all without a save.
        for (int s = a + 1; stars && s <= std::min(b, cleared); ++s) {
            const auto it = stars->find(s);
            if (it != stars->end() && it->second == 3) ++threeStars;
        }
        if (Text* t = TextAt(button, "Text")) t->text = Ratio(done, count);
        if (Text* t = TextAt(button, "price/Text")) t->text = Ratio(threeStars, count);
        if (Transform* shadow = button->transform()->Find("shadow")) shadow->gameObject()->SetActive(cleared < a);
    }
}

// Repeated on every frame because the day, the video's readiness and the countdown can change
// while the screen is open.
void UIStageMainPanel::Update() { ShowTopButtons(); }

void UIStageMainPanel::ShowTopButtons() {
    const SaveManager* save = SaveManager::_inst.get();
    const bool giftDue = save && !SameDay(save->DateTime_NewDayGift, Clock::Now());
    UIWidgets::Show(BtnNewDayGift, giftDue && AdsManager::IsRewardVideoLoaded());
    UIWidgets::Show(BtnLuckGift, PanelAvailable<UILuckRewardPanel>(&UIManager::Prefab_UILuckRewardPanel));
    const bool loginGift = save && !save->IsPassRaward && PanelAvailable<UIGotBowPanel>(&UIManager::Prefab_UIGotBowPanel);
    UIWidgets::Show(BtnLoginRaward, loginGift);
    if (loginGift && Txt_LoginRawardCD) {
        const std::string& countdown = save->GetStrFristLoginValue();
        // Compared first, so that the text is written only when the countdown has changed and not
        // on every frame.
        if (Txt_LoginRawardCD->text != countdown) Txt_LoginRawardCD->text = countdown;
    }
    UIWidgets::Show(BtnSubActive, PanelAvailable<UISubActivePanel>(&UIManager::Prefab_UISubActivePanel));
}

void UIStageMainPanel::OnClickArea(GameObject* _obj) {
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    SelectArea(UIWidgets::NumberOf(_obj));
}

void UIStageMainPanel::SelectArea(int area) {
    if (area < 0 || area >= static_cast<int>(area_stage.size())) return;
    // A locked area answers with the click sound only.
    if (MaxMission < AreaLastStage(area - 1)) return;
    // The lower value is the last stage of the area before: area 1 stores 15 and 32 for stages 16
    // to 32. Both are stored before the stage screen is shown, so they are in place when it comes
    // up.
    NowChooseAreaMinStage = AreaLastStage(area - 1);
    NowChooseAreaMaxStage = AreaLastStage(area);
    gameObject()->SetActive(false);
    UIWidgets::Show(_stagePanel, true);
}

void UIStageMainPanel::StartGame() {
    // Assets are held by reference counts: nothing is left to collect here.
    const SaveManager* save = SaveManager::_inst.get();
    if (!save || save->IsPassTutorial) return;
    // Area 0 is chosen as by its button, without the click's sound (the title's tap made one).
    MaxMission = ClearedStages();
    SelectArea(0);
    // Set by hand because this path skips the mission data panel, which otherwise records the
    // stage. Going on to the next stage counts from here.
    NowChooseMission = 1;
    GameManager* gm = GameManager::_inst.get();
    std::optional<StageData> first = DataManager::_inst ? DataManager::_inst->ReadDataPrefab("1") : std::nullopt;
    // If the stage cannot be started, the main menu stays up with the stage screen of area 0 that
    // SelectArea has just shown.
    if (!gm || !first) return;
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, false);
    gm->GameStart_PVE(std::move(*first));
}

void UIStageMainPanel::TopBtnClick(GameObject* ga) {
    if (!ga) return;
    AudioManager::PlayCue(AudioEnum::按钮音效2);
    if (ga == BtnNewDayGift.get()) {
        ga->SetActive(false);
        // Set before the video is asked for, so that the state is in place whenever the video
        // reports back.
        if (GameManager* gm = GameManager::_inst.get()) gm->watchVideoState = WatchVideoState::WatchVideoForNewDayGift;
        if (AdsManager::_inst) AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::mainFreeVideo));
    } else if (ga == BtnLuckGift.get()) {
        if (UILuckRewardPanel* luck = UILuckRewardPanel::GetOrCreate()) luck->OpenLuckRewardPanel();
    } else if (ga == BtnLoginRaward.get()) {
        if (UIGotBowPanel* gift = UIGotBowPanel::GetOrCreate()) gift->OpenGotBowPanel(GotBowType::GotBow2);
    } else if (ga == BtnSubActive.get()) {
        if (UISubActivePanel* supply = UISubActivePanel::GetOrCreate()) supply->OpenSubActivePanel();
    }
}

// The visitor is given the quoted names, not the C++ identifiers; keep the strings when renaming a
// member.
void UIStageMainPanel::Reflect(FieldVisitor& v) {
    v.Field("_areaList", _areaList);
    v.Field("_stagePanel", _stagePanel);
    v.Field("BtnNewDayGift", BtnNewDayGift);
    v.Field("BtnLuckGift", BtnLuckGift);
    v.Field("BtnLoginRaward", BtnLoginRaward);
    v.Field("BtnSubActive", BtnSubActive);
    v.Field("Txt_LoginRawardCD", Txt_LoginRawardCD);
    v.Field("NowChooseAreaMinStage", NowChooseAreaMinStage);
    v.Field("NowChooseAreaMaxStage", NowChooseAreaMaxStage);
    v.Field("NowChooseMission", NowChooseMission);
    v.Field("MaxMission", MaxMission);
    v.Method("StartGame", this, &UIStageMainPanel::StartGame);
}

}  // namespace qf
