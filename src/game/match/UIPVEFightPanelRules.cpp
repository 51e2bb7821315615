// The PVE panel's rules: setting a stage up, the mission box and score bar, the wind panel, the
// zombie warning and the time limit.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/runtime/ConfigureManager.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qf {
namespace {

// Sets a stage up and keeps its display and clocks in step. PVEStart must run first: it records
// the widgets' home positions, loads thresholds, arrows and time from the current stage, and
// leaves the countdown paused. ShowMissionData redraws the box and score bar from those fields and
// can be called whenever they change. The two update methods take the frame time: one speeds up
// the red zombie warning, the other counts down and ends in OfferRelive or GameEnd.
constexpr float kInfiniteTime = 6000.0f;
constexpr Color kStarGrey{0.75f, 0.75f, 0.75f, 1.0f};
constexpr float kEmptyBarRightOffset = -340.0f;

// The star marker's x on the score bar: from -327 at no score to 22 at the third star.
float StarX(int threshold, int star3) {
    if (star3 <= 0) return 22.0f;  // a stage without a third-star score: every marker at the end
    // With a third star at 100, a threshold of 50 lands at 0.5 * 349 - 327 = -152.5. The casts
    // keep the division from dropping its fraction.
    return static_cast<float>(threshold) / static_cast<float>(star3) * 349.0f - 327.0f;
}

// A number as plain decimal text, without a fraction when it is whole ("3", "3.5").
std::string PlainNumber(float value) {
    char buffer[32];
    // "%g" keeps six significant digits, which also rounds away tiny float remainders.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

void UIPVEFightPanel::PVEStart() {
    Log::Error("PVEStart()");
    ShowRedPanelIntervalTime = 0;
    UIWidgets::SetAlpha(RedPanel.get(), 0);
    gameObject()->SetActive(true);
    // Homes are taken once, at the first start. Later the widgets may be in mid-slide, and
    // recording them again would shift their homes. The key is the object's name, so these widgets
    // need different names.
    if (Dic_UIPos.empty()) {
        for (GameObject* go : {UIWidgets::ObjectOf(Img_GetScoreBG1), UIWidgets::ObjectOf(Txt_GetScore1),
                               Ga_MissionData.get(), WindPanel()})
            if (go) Dic_UIPos[go->name()] = go->transform()->localPosition();
    }
    UIWidgets::Show(BtnReturnMenu, true);
    OnceTime = 0;
    HelpFormVideo = 1;

    const StageData* stage = GameManager::CurrentStage();
    const UIManager* root = UIManager::_inst.get();
    GameTime = (root && root->GM_Infinite) ? kInfiniteTime : static_cast<float>(stage ? stage->TimeLimit : 0);
    // The countdown stands still until other code clears this.
    TimePause = true;
    TimeUp = false;
    if (UIManager::_inst) UIManager::_inst->FMP_ShowReadyGo();

    ResultStar = 0;
    Star1_Need = stage ? stage->Star1 : 0;
    Star2_Need = stage ? stage->Star2 : 0;
    Star3_Need = stage ? stage->Star3 : 0;
    // The first marker's height serves all three; only x follows the threshold.
    const float starY = ImgStar1 ? ImgStar1->transform()->localPosition().y : 0.0f;
    const Ref<Image>* markers[] = {&ImgStar1, &ImgStar2, &ImgStar3};
    const int needs[] = {Star1_Need, Star2_Need, Star3_Need};
    for (int i = 0; i < 3; ++i) {
        Image* marker = markers[i]->get();
        if (!marker) continue;
        marker->color = kStarGrey;
        marker->transform()->SetLocalPosition({StarX(needs[i], Star3_Need), starY, 0});
    }

    NowArrows = MaxArrows = stage ? stage->ArrowNumber : 0;
    NowPoint = 0;
    UIWidgets::Show(PointProfess, false);
    UIWidgets::Show(Img_GetScoreBG1, false);
    UIWidgets::Show(Txt_GetScore1, false);

    if (GameObject* box = Ga_MissionData.get()) {
        Tweens::Kill(box);
        const Vector3 home = Home(Ga_MissionData);
        // The box waits 300 units above its home for a second, then slides down in another.
        box->transform()->SetLocalPosition(home + Vector3(0, 300, 0));
        Tweens::LocalMove(box->transform(), home, 1.0f).SetDelay(1.0f);
    }
    if (GameObject* wind = WindPanel()) wind->SetActive(false);
    ShowMissionData();
}

void UIPVEFightPanel::ShowMissionData() {
    UIWidgets::Show(Ga_MissionData, true);
    UIWidgets::SetText(Txt_Target, "Target score: <color=#ffff00>" + std::to_string(Star1_Need) + "</color> score");
    UIWidgets::SetText(Txt_Point,
                       "<color=#ffff00>" + std::to_string(NowPoint) + "</color>/" + std::to_string(Star3_Need));
    switch (StageType()) {
        case StageKind::Arrow:
        case StageKind::Animal:
            UIWidgets::SetText(Txt_ArrowTitle, "Arrows");
            UIWidgets::SetText(Txt_ArrowNumber, std::to_string(NowArrows) + "/" + std::to_string(MaxArrows));
            UIWidgets::Show(Img_TimeLine, false);
            break;
        case StageKind::Zombie:
            UIWidgets::SetText(Txt_ArrowTitle, "Arrows");
            UIWidgets::SetText(Txt_ArrowNumber, "∞");
            UIWidgets::Show(Img_TimeLine, false);
            break;
        case StageKind::Time:
            UIWidgets::SetText(Txt_ArrowTitle, "Time");
            // Cut to whole seconds just as in UpdateTimeLimit, which compares this text to notice
            // a new second.
            UIWidgets::SetText(Txt_ArrowNumber, std::to_string(static_cast<int>(GameTime)));
            UIWidgets::Show(Img_TimeLine, true);
            break;
        default:
            break;
    }
    RectTransform* bar = PointProfess.get();
    if (!bar) return;
    // No score hides the bar altogether instead of drawing it empty.
    if (NowPoint == 0) {
        bar->gameObject()->SetActive(false);
        return;
    }
    bar->gameObject()->SetActive(true);
    // The score is capped at the third star: 30 of 120 fills 0.25 and pulls the right edge in by
    // 0.75 * 340 = 255. A stage without a third-star score shows a full bar and avoids dividing by
    // zero.
    const float filled =
        Star3_Need > 0 ? static_cast<float>(std::min(Star3_Need, NowPoint)) / static_cast<float>(Star3_Need) : 1.0f;
    bar->SetOffsetMax({(1.0f - filled) * kEmptyBarRightOffset, bar->offsetMax().y});
}

void UIPVEFightPanel::SetNewWind(float power, float direction) {
    windPower_ = power;
    GameObject* arrow = GaWindJD.get();
    if (!arrow) return;
    Tweens::Kill(arrow);
    arrow->transform()->SetLocalScale(Vector3(0));
    arrow->transform()->SetLocalEulerAngles({0, 0, -direction});
    // Power counts in tenths: 35 gives 3 and a remainder of 5, shown as "WIND 3.5".
    UIWidgets::SetText(Txt_WindForce, "WIND " + std::to_string(static_cast<int>(power / 10.0f)) + "." +
                                          PlainNumber(std::fmod(power, 10.0f)));
    if (GameObject* panel = WindPanel()) {
        Tweens::Kill(panel);
        auto it = Dic_UIPos.find(panel->name());
        // Read before the panel is moved below, because without a recorded home its present
        // position is the target.
        const Vector3 home = it != Dic_UIPos.end() ? it->second : panel->transform()->localPosition();
        Transform* t = panel->transform();
        t->SetLocalPosition({0, 200, 0});
        // The slide starts at 0.75 seconds, just when the growth to 1.3 ends, so the panel shrinks
        // to 0.95 while it moves home.
        Tweens::LocalMove(t, home, 1.0f).SetDelay(0.75f);
        t->SetLocalScale(Vector3(1));
        Tweens::Scale(t, 1.3f, 0.75f).OnComplete([t] { Tweens::Scale(t, 0.95f, 1.0f); });
    }
    Transform* at = arrow->transform();
    // The arrow, set to zero size above, pops up to 1.5 after a quarter second and settles at 1.
    Timers::After(arrow, 0.25f, [at] { Tweens::Scale(at, 1.5f, 0.1f).OnComplete([at] { Tweens::Scale(at, 1.0f, 0.5f); }); });
}

void UIPVEFightPanel::ShowRedPanel(bool _show) {
    // Each call with true goes back to the longest period, so calling it again while the warning
    // runs slows it down.
    ShowRedPanelIntervalTime = _show ? ConfigureManager::Current().RedPanelTimeMax : 0.0f;
}

void UIPVEFightPanel::UpdateZombieWarning(float dt) {
    Image* red = RedPanel.get();
    if (!red) return;
    if (ShowRedPanelIntervalTime <= 0) {
        red->color = Color(1, 1, 1, 0);
        return;
    }
    const ConfigureManager& tuning = ConfigureManager::Current();
    float alpha = red->color.a;
    _redTime += dt;
    if (_redTime >= ShowRedPanelIntervalTime) {
        _redTime = 0;
        alpha = 1;
    }
    // The period shrinks as the warning goes on: with a cut of 0.5, 3 seconds become 2 after two
    // seconds. RedPanelTimeMin must be above zero, as the next line divides by the period and a
    // period of 0 turns the warning off.
    ShowRedPanelIntervalTime = std::max(ShowRedPanelIntervalTime - tuning.RedPanelTimeCut * dt, tuning.RedPanelTimeMin);
    // Dividing by the period makes the flash fade faster as flashes come closer together.
    alpha = std::max(0.0f, alpha - tuning.RedPanelOutScale / ShowRedPanelIntervalTime * dt);
    red->color = Color(1, 1, 1, alpha);
}

void UIPVEFightPanel::UpdateTimeLimit(float dt) {
    Image* red = RedPanel.get();
    if (red) red->color.a = std::max(0.0f, red->color.a - dt);
    if (!TimeUp && !TimePause) {
        GameTime -= dt;
        const int whole = static_cast<int>(GameTime);
        const std::string shown = std::to_string(whole);
        // The text changes once per whole second, so this block runs once per second and not per
        // frame. From 5 downwards each change lights the red panel, which then fades within a
        // second.
        if (Txt_ArrowNumber && Txt_ArrowNumber->text != shown) {
            if (whole <= 5 && red) red->color.a = 1;
            Txt_ArrowNumber->text = shown;
        }
        if (NowPoint < Star3_Need && GameTime <= 0) {
            // Set before the offer or the end, so that the following frames do not trigger them
            // again.
            TimeUp = true;
            if (HelpFormVideo >= 1) {
                OfferRelive();
                return;
            }
            GameEnd("TIME UP");
        }
    }
    if (Image* line = Img_TimeLine.get()) {
        const StageData* stage = GameManager::CurrentStage();
        const float limit = stage ? static_cast<float>(stage->TimeLimit) : 0.0f;
        // Measured against the stage's own limit, also after a relive: 15 seconds on a 60-second
        // stage fill a quarter. The clamp covers a time slightly below zero.
        line->fillAmount = limit > 0 ? std::clamp(GameTime / limit, 0.0f, 1.0f) : 0.0f;
    }
}

void UIPVEFightPanel::OfferRelive() {
    // The answer is not used; the offer is shown either way.
    if (GameManager* gm = GameManager::_inst.get()) gm->IsVideoDownLoad();
    if (UIManager::_inst) UIManager::_inst->ShowWatchVideoPanel(WatchVideoState::WatchVideoForContinue);
}

}  // namespace qf
