// The PVE panel's results: the success and failed screens, the coins of the highest star and
// their doubling by video, and the result buttons.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/MatchLinks.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include "game/services/TessalySDK.h"

namespace qf {
namespace {

// Turns the stars of a finished match into a screen, a payment and a way out. ShowPVEResultPanel
// is called when the end fade is done and picks success or failure from ResultStar. Success saves
// stars and coins at once, while the star animation is still waiting to start, so leaving early
// loses nothing. ResultBtnClick then routes the buttons: retry, leave, or a video whose extra
// coins WatchVideoToGetDoubleMoney works out from NewGetCoin.
constexpr int kBowRewardStage = 5;
constexpr int kBowRewardEquipment = 3;

// The coins of a stage for its highest star reached (not a sum).
int StageCoins(int stageId, int stars) {
    const auto& coins = ConfigureManager::Current().StageCoinList;
    // Stage ids count from 1 and the list from 0, so stage 5 reads entry 4. An id outside the list
    // is logged and pays nothing.
    if (stageId < 1 || stageId > static_cast<int>(coins.size())) {
        Log::Error("UIPVEFightPanel: no coin entry for stage " + std::to_string(stageId));
        return 0;
    }
    const Vector3& entry = coins[static_cast<size_t>(stageId - 1)];
    // x, y and z hold the coins for one, two and three stars. With an entry of (10, 20, 30), two
    // stars pay 20, not 30.
    switch (stars) {
        case 1: return static_cast<int>(entry.x);
        case 2: return static_cast<int>(entry.y);
        case 3: return static_cast<int>(entry.z);
        default: return 0;
    }
}

}  // namespace

void UIPVEFightPanel::ShowPVEResultPanel() {
    AudioManager::PlayCue(AudioEnum::背景音乐);
    UIWidgets::Show(ResultPanel, true);
    // Both screens are hidden first, so one left open by an earlier result cannot show beside the
    // new one.
    UIWidgets::Show(SuccessPanel, false);
    UIWidgets::Show(FailedPanel, false);
    if (GameObject* wind = WindPanel()) wind->SetActive(false);
    UIWidgets::Show(Ga_MissionData, false);
    // The stage chosen on the stage map is the one being played: its Play starts it.
    const int n = StageId();
    if (ResultStar <= 0) {
        ShowResultFailed();
        TessalySDK::LogQuestFailed(n);
    } else {
        ShowResultSuccess();
        TessalySDK::LogQuestCompleted(n);
    }
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, true);
    if (GameManager* gm = GameManager::_inst.get()) gm->LastStage = StageId();
    AudioManager::PlayCue(AudioEnum::背景音乐);
}

void UIPVEFightPanel::ShowDoubleCoinButtons() {
    GameManager* gm = GameManager::_inst.get();
    if (gm && gm->IsVideoDownLoad()) {
        TessalySDK::LogCustomEvent("Result_Success_ShowDoubleCoinBtn", nullptr);
        // One draw decides between the two buttons, so they never show together: 0.15 gives
        // BtnSP_Video5, 0.6 gives BtnSP_Video.
        const bool five = Random::value() <= 0.2f;
        UIWidgets::Show(BtnSP_Video5, five);
        UIWidgets::Show(BtnSP_Video, !five);
    } else {
        TessalySDK::LogCustomEvent("Result_Success_But_NoVideo_CannotShowDoubleCoinBtn", nullptr);
        UIWidgets::Show(BtnSP_Video, false);
        UIWidgets::Show(BtnSP_Video5, false);
    }
}

void UIPVEFightPanel::ShowResultSuccess() {
    // Cleared before anything else, so that a star count outside 1 to 3 pays 0 and not the coins
    // of the last result.
    NewGetCoin = 0;
    bowRewardGranted_ = false;
    ShowDoubleCoinButtons();
    AudioManager::PlayCue(AudioEnum::过关成功音效);
    UIWidgets::Show(SuccessPanel, true);
    UIWidgets::Show(Receive, true);
    // Menu and Next start at zero size and stay so until a click on the success panel makes
    // ResultBtnClick grow them.
    UIWidgets::SetScale(UIWidgets::ObjectOf(BtnSP_Menu), Vector3(0));
    UIWidgets::SetScale(UIWidgets::ObjectOf(BtnSP_Next), Vector3(0));
    const int stageId = StageId();
    UIWidgets::SetText(TxtSP_MissionName, "LEVEL" + std::to_string(stageId));
    // The background unfolds from a flat line to full height in half a second. An older tween is
    // killed first so that two do not drive the same scale.
    if (GameObject* bg = SP_BG.get()) {
        Tweens::Kill(bg);
        bg->transform()->SetLocalScale({1, 0, 1});
        Tweens::ScaleY(bg->transform(), 1.0f, 0.5f);
    }
    if (ResultStar >= 1 && ResultStar <= 3) {
        NewGetCoin = StageCoins(stageId, ResultStar);
        const std::shared_ptr<Sprite>* sprites[] = {&Sprite_Star1, &Sprite_Star2, &Sprite_Star3};
        // The check above keeps the index within 0 to 2.
        if (ImgSP_Star) ImgSP_Star->sprite = *sprites[ResultStar - 1];
    }
    // Started before the save below, yet its last step reads bowRewardGranted_ and bowGiftPanel_.
    // That works because the step runs only after a delay of 0.3 and a tween of 0.5 seconds, when
    // both are set.
    AnimateResultStar();
    UIWidgets::SetText(TxtSP_Score, std::to_string(NowPoint));
    UIWidgets::SetText(TxtSP_Money, std::to_string(NewGetCoin));

    SaveManager* save = SaveManager::_inst.get();
    // Without a save manager the screen still shows its coins, but neither stars nor coins are
    // stored.
    if (!save) return;
    save->playerData.NowHP(1);
    const int n = StageId();
    save->ChallengeMissionDataChange(n, ResultStar);
    save->AddPlayerMoney(NewGetCoin);
    if (n == kBowRewardStage && save->isFristMissionSuccess) {
        // The gift follows what UnlockEquipment returns, so no gift opens when it reports false. A
        // panel is made only if none exists, and it is opened later, when the star has landed.
        bowRewardGranted_ = save->UnlockEquipment(kBowRewardEquipment);
        if (bowRewardGranted_ && !MatchLinks::Get().BowGiftPanelExists() && UIManager::_inst)
            bowGiftPanel_ = UIManager::_inst->CreatePopUp(UIManager::_inst->Prefab_UIGotBowPanel);
    }
}

void UIPVEFightPanel::AnimateResultStar() {
    Image* star = ImgSP_Star.get();
    // Without the star image the effects and the opening of the bow gift are skipped too, since
    // they hang on its tween.
    if (!star) return;
    Tweens::Kill(star->gameObject());
    star->color = Color(1, 1, 1, 0);
    Transform* t = star->transform();
    // The star starts at five times its size and transparent, then shrinks and fades in together
    // over the same half second.
    t->SetLocalScale(Vector3(5));
    Ref<UIPVEFightPanel> self(this);
    Tweens::Scale(t, 1.0f, 0.5f).SetDelay(0.3f).SetEase(Ease::InSine).OnComplete([self, t] {
        // The panel may be gone when the tween ends, so the reference is tested before any member
        // is used.
        if (!self || !UIManager::_inst) return;
        UIManager::_inst->CreateEffect("JS_par", t, 2.0f);
        // The gold effect of an earlier result is removed before its reference is overwritten,
        // otherwise nothing here could reach it any more.
        if (self->coin_effect) Destroy(self->coin_effect.get());
        self->coin_effect = UIManager::_inst->CreateEffect("JS_Gold", t, 0);
        if (self->bowRewardGranted_) MatchLinks::Get().OpenBowGift(self->bowGiftPanel_.get(), GotBowType::GotBow3);
    });
    UIWidgets::FadeTo(star, 1.0f, 0.5f).SetDelay(0.3f);
}

void UIPVEFightPanel::ShowResultFailed() {
    NewGetCoin = 0;  // a failure pays nothing (a later coin video would multiply this)
    UIWidgets::Show(FailedPanel, true);
    const std::string level = "LEVEL" + std::to_string(StageId());
    UIWidgets::SetText(TxtFP_MissionName, level);
    UIWidgets::SetText(TxtFP_Score, std::to_string(NowPoint));
    UIWidgets::SetText(FP_TxtStar1, std::to_string(Star1_Need));
    UIWidgets::SetText(FP_TxtStar2, std::to_string(Star2_Need));
    UIWidgets::SetText(FP_TxtStar3, std::to_string(Star3_Need));
    UIWidgets::SetScale(FP_BG.get(), Vector3(1));
    const Ref<CanvasGroup>* groups[] = {&FP_GaStar1, &FP_GaStar2, &FP_GaStar3};
    for (int i = 0; i < 3; ++i) {
        CanvasGroup* group = groups[i]->get();
        if (!group) continue;
        Tweens::Kill(group->gameObject());
        group->alpha = 0;
        Transform* t = group->transform();
        const Vector3 p = t->localPosition();
        // Each star drops from y 90 to 18. Only y is set, so the stars keep their places in the
        // row.
        t->SetLocalPosition({p.x, 90, p.z});
        // The stars follow one another at 0.3, 0.4 and 0.5 seconds, so the last one lands after
        // 1.0 second. The failure sound hangs on that one alone and plays once.
        const float delay = 0.3f + 0.1f * static_cast<float>(i);
        UIWidgets::FadeTo(group, 1.0f, 0.5f).SetDelay(delay);
        TweenHandle move = Tweens::LocalMoveY(t, 18, 0.5f).SetDelay(delay);
        if (i == 2) move.OnComplete([] { AudioManager::PlayCue(AudioEnum::过关失败音效); });
    }
}

void UIPVEFightPanel::ResultBtnClick(GameObject* ga) {
    // Cleared on each click, so a video or retry click does not leave an older Menu or Next
    // behind.
    ResultType = ResultButType::Null;
    if (!ga) return;
    auto is = [ga](const Ref<Button>& b) { return ga == UIWidgets::ObjectOf(b); };
    if (is(BtnSP_Menu)) {
        LeaveResult(ResultButType::Menu, "click MENU in success screen");
    } else if (is(BtnSP_Next)) {
        LeaveResult(ResultButType::Next, "click NEXT");
    } else if (is(BtnFP_Menu)) {
        // Leaves with Null, not Menu, so ResultType tells this button from the one on the success
        // screen. AfterResult gets false for both.
        LeaveResult(ResultButType::Null, "click MENU in failed screen");
    } else if (is(BtnSP_Video) || is(BtnSP_Video5)) {
        // The state records which multiple was chosen, because the video request below is the same
        // for both buttons.
        if (GameManager* gm = GameManager::_inst.get())
            gm->watchVideoState =
                is(BtnSP_Video) ? WatchVideoState::WatchVideoForDoubleMoney : WatchVideoState::WatchVideoForFiveMoney;
        // Both offers go away before the video is requested, so the coins of one result cannot be
        // multiplied twice from here.
        UIWidgets::Show(BtnSP_Video, false);
        UIWidgets::Show(BtnSP_Video5, false);
        if (AdsManager::_inst) AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::double_reward));
    } else if (ga == BtnFP_Retry.get()) {
        UIWidgets::Show(ResultPanel, false);
        gameObject()->SetActive(false);
        TessalySDK::LogCustomEvent("click RETRY", nullptr);
        const SaveManager* save = SaveManager::_inst.get();
        // With no energy left the stage is not reset; the energy video is offered instead. The
        // panel is already hidden by then, and a later press of Retry comes through here again.
        if (save && save->playerData.NowHP() <= 0) {
            if (UIManager::_inst) UIManager::_inst->ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
        } else {
            MatchLinks::Get().StageReset();
        }
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        UIWidgets::Show(SuccessPanel, false);
        UIWidgets::Show(FailedPanel, false);
    } else if (ga == SuccessPanel.get() && UIWidgets::IsShowing(Receive)) {
        // The first click on the panel uses up Receive. The test above then fails for later
        // clicks, so the buttons do not shrink and grow again.
        UIWidgets::Show(Receive, false);
        for (const Ref<Button>* b : {&BtnSP_Menu, &BtnSP_Next}) {
            if (GameObject* go = UIWidgets::ObjectOf(*b)) {
                go->transform()->SetLocalScale(Vector3(0));
                Tweens::Scale(go->transform(), 1.0f, 0.5f).SetEase(Ease::InSine);
            }
        }
    }
}

void UIPVEFightPanel::LeaveResult(ResultButType type, const char* eventName) {
    ResultType = type;
    UIWidgets::Show(ResultPanel, false);
    gameObject()->SetActive(false);
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    UIWidgets::Show(SuccessPanel, false);
    UIWidgets::Show(FailedPanel, false);
    TessalySDK::LogCustomEvent(eventName, nullptr);
    if (GameManager* gm = GameManager::_inst.get()) gm->CheckShowRateUs();
    // Called last, when the panel is hidden and ResultType is set. Only Next passes true.
    MatchLinks::Get().AfterResult(type == ResultButType::Next);
}

void UIPVEFightPanel::WatchVideoToGetDoubleMoney(int num) {
    UIWidgets::SetText(TxtSP_Money, std::to_string(num * NewGetCoin));
    // The plain reward was paid in ShowResultSuccess, so only the rest is added: 40 coins with num
    // 5 show 200 and add 160. The cast comes before the product, which is therefore computed in
    // the wider type.
    if (SaveManager* save = SaveManager::_inst.get()) save->AddPlayerMoney(static_cast<long long>(NewGetCoin) * (num - 1));
    Log::Info("DoubleMoney:3");
}

}  // namespace qf
