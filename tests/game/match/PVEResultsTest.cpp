// The PVE results in the game scene: the success screen pays the coins of the highest star and
// records the stars, the double and five-times videos multiply the coins, the failed screen shows
// the thresholds, and the result buttons lead on (menu, next stage, retry, the energy offer).
#include "support/MatchUIWorld.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UIStageMap.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"

namespace qf::test {
namespace {

// Tests play a stage with PlayTo, go on to the result with PassToResult or PassGameEnd, then read
// the panel's fields and press its buttons by path. The shots decide the outcome against the
// thresholds 10, 20 and 30: {3} or no shot fails, {10} earns one star, {10, 10} two and {10, 10,
// 10} three.
class PVEResults : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        // The base SetUp has to run first, because root() needs the UI that it brings up.
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // Plays stage `id` (5 arrows, stars at 10, 20, 30) to its end with these shots.
    void PlayTo(int id, std::initializer_list<int> shots) {
        StartStage(Stage(id, 1, 5, 10, 20, 30));
        PassReadyGo();
        for (int s : shots) Shoot(s);
        // A match that the shots have already ended is left alone, so it does not end twice. With
        // an empty list nothing is shot, and this call is what ends the stage.
        if (gm().OnceGameStart) panel()->GameEnd("FINISH");
    }
    // A seed whose first draw of the game's random generator is at most 0.2 (five times) or above.
    static uint64_t SeedFor(bool fiveTimes) {
        // The search reseeds the shared generator and uses up a draw, so callers must seed again
        // with the result just before the draw they want to steer. Seed 0 is never tried, which
        // lets 0 mean that none of 1 to 999 fitted.
        for (uint64_t seed = 1; seed < 1000; ++seed) {
            Random::Seed(seed);
            if ((Random::value() <= 0.2f) == fiveTimes) return seed;
        }
        return 0;
    }
    int Money() { return save().playerData.PlayerMoney; }
    static constexpr const char* kSuccess = "UIManager/UIPVEFightPanel/ResultPanel/SuccessPanel";
    // Sp("BtnSP_Menu") gives
    // "UIManager/UIPVEFightPanel/ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"; Fp does the same for
    // the failed panel.
    static std::string Sp(const std::string& part) { return std::string(kSuccess) + "/SP_BG/" + part; }
    static std::string Fp(const std::string& part) { return Pve("ResultPanel/FailedPanel/FP_BG/" + part); }
};

TEST_F(PVEResults, ASuccessPaysTheCoinsOfTheHighestStarOnly) {
    // The list counts from 0, so index 1 is stage 2; x, y and z are the coins for one, two and
    // three stars.
    const Vector3 coins = ConfigureManager::Current().StageCoinList[1];  // stage 2
    struct Case {
        std::initializer_list<int> shots;
        int stars;
        int paid;
    } cases[] = {{{10}, 1, int(coins.x)}, {{10, 10}, 2, int(coins.y)}, {{10, 10, 10}, 3, int(coins.z)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Both balances are read anew in each round, because what earlier rounds paid stays in the
        // save.
        const int money = Money();
        const int energy = save().playerData.NowHP();
        PlayTo(2, c.shots);
        PassGameEnd();
        ASSERT_TRUE(Showing(kSuccess));
        UIPVEFightPanel& p = *panel();
        EXPECT_EQ(p.ResultStar, c.stars);
        EXPECT_EQ(p.NewGetCoin, c.paid);
        // The exact sum rules out adding up the lower stars: three stars pay z, not x + y + z,
        // even though the earlier rounds already paid x and y.
        EXPECT_EQ(Money(), money + c.paid);
        EXPECT_EQ(p.TxtSP_Money->text, std::to_string(c.paid));
        EXPECT_EQ(p.TxtSP_Score->text, std::to_string(10 * c.stars));
        EXPECT_EQ(p.TxtSP_MissionName->text, "LEVEL2");
        const std::shared_ptr<Sprite>* sprites[] = {&p.Sprite_Star1, &p.Sprite_Star2, &p.Sprite_Star3};
        // This compares pointers, so the image must hold the panel's very own sprite for that star
        // count.
        EXPECT_EQ(p.ImgSP_Star->sprite, *sprites[c.stars - 1]);
        // One energy point comes back; the stage keeps its best stars.
        EXPECT_EQ(save().playerData.NowHP(), energy + 1);
        // ChallengeMissionData is keyed by the stage number itself, unlike the coin list, which
        // counts from 0.
        EXPECT_EQ(save().playerData.ChallengeMissionData[2], c.stars);
        EXPECT_EQ(gm().LastStage, 2);
        // The count runs on across the rounds, and matches the stars only because the cases go 1,
        // 2, 3. Reordering them would break this check.
        EXPECT_EQ(Events("StageCompleted"), c.stars);
        // The first tap brings the buttons in, 0.6 s outlasts their 0.5 s growth, and Menu leaves
        // the result so that the next round can start.
        Click(kSuccess);
        Seconds(0.6f);
        Click(Sp("BtnSP_Menu"));
    }
}

TEST_F(PVEResults, TheStarFliesInAndItsCoinsSparkle) {
    PlayTo(2, {10, 10, 10});
    // PassToResult stops while the star is still at the start of its tween, five times its size
    // and fully transparent.
    PassToResult();
    Image* star = panel()->ImgSP_Star.get();
    EXPECT_FLOAT_EQ(star->transform()->localScale().x, 5.0f);
    EXPECT_EQ(star->color.a, 0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(star->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(star->color.a, 1.0f);
    ASSERT_TRUE(panel()->coin_effect);
    EXPECT_EQ(panel()->coin_effect->transform()->parent(), star->transform());
    EXPECT_NE(star->transform()->Find("JS_par"), nullptr);
    // By now 3.1 s have passed since the result opened: the JS_par child is gone, while
    // coin_effect stays.
    Seconds(2.1f);
    EXPECT_EQ(star->transform()->Find("JS_par"), nullptr);
    EXPECT_TRUE(panel()->coin_effect);
}

TEST_F(PVEResults, TheFirstTapShowsTheMenuAndNextButtons) {
    PlayTo(2, {10});
    PassGameEnd();
    EXPECT_TRUE(Showing(std::string(kSuccess) + "/Receive"));
    // Until the card is tapped, the Receive object shows and Next takes no taps.
    EXPECT_FALSE(Tappable(Sp("BtnSP_Next")));
    Click(kSuccess);
    EXPECT_FALSE(Showing(std::string(kSuccess) + "/Receive"));
    Seconds(0.6f);
    EXPECT_TRUE(Tappable(Sp("BtnSP_Menu")));
    EXPECT_TRUE(Tappable(Sp("BtnSP_Next")));
}

TEST_F(PVEResults, DoubleAndFiveTimesVideosMultiplyTheStageCoins) {
    // This must be set before the result opens, since that is when the video buttons are offered
    // or left out.
    AdsManager::_rewardedVideoAvailability = true;
    struct Case {
        bool five;
        int times;
        WatchVideoState awaited;
        const char* button;
    } cases[] = {{false, 2, WatchVideoState::WatchVideoForDoubleMoney, "BtnSP_Video"},
                 {true, 5, WatchVideoState::WatchVideoForFiveMoney, "BtnSP_Video5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        const int money = Money();
        PlayTo(2, {10, 10});  // a stage whose first win opens no notice over the result
        const uint64_t seed = SeedFor(c.five);
        ASSERT_NE(seed, 0u);
        // Seeding after the play and right before the result makes the steered draw the first one,
        // whatever the shots drew before.
        Random::Seed(seed);
        PassGameEnd();
        // The win has already paid this amount. With a base of 10, the five-times video must bring
        // the total to 50, so it adds 40 and not another 50.
        const int base = panel()->NewGetCoin;
        ASSERT_GT(base, 0);
        EXPECT_EQ(Showing(Sp("BtnSP_Video")), !c.five);
        EXPECT_EQ(Showing(Sp("BtnSP_Video5")), c.five);
        EXPECT_GE(Events("Result_Success_ShowDoubleCoinBtn"), 1);
        Click(Sp(c.button));
        // Either button takes both away, so one result cannot start a second video.
        EXPECT_FALSE(Showing(Sp("BtnSP_Video")));
        EXPECT_FALSE(Showing(Sp("BtnSP_Video5")));
        EXPECT_EQ(gm().watchVideoState, c.awaited);
        // Both buttons request the video under the same type; only watchVideoState tells double
        // from five times.
        EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::double_reward));
        WatchVideoToTheEnd();
        EXPECT_EQ(Money(), money + c.times * base);
        EXPECT_EQ(panel()->TxtSP_Money->text, std::to_string(c.times * base));
        EXPECT_TRUE(Logged("DoubleMoney:3"));
        Step(3);
        EXPECT_EQ(Money(), money + c.times * base);  // paid once
        Click(kSuccess);
        Seconds(0.6f);
        Click(Sp("BtnSP_Menu"));
    }
}

TEST_F(PVEResults, AVideoClosedBeforeItPaysLeavesTheCoinsAndNoVideoMeansNoButtons) {
    AdsManager::_rewardedVideoAvailability = true;
    Random::Seed(SeedFor(false));
    PlayTo(2, {10});
    // The play may have drawn numbers since the first seeding. The double button has to be the one
    // that shows, because it is clicked below.
    Random::Seed(SeedFor(false));
    PassGameEnd();
    // The win's own coins are already in this balance, so it must stay exactly the same after the
    // video closes without Rewarded.
    const int money = Money();
    Click(Sp("BtnSP_Video"));
    video().Send(RewardedVideoEvent::Opened);
    video().Send(RewardedVideoEvent::Closed);
    Step(3);
    EXPECT_EQ(Money(), money);
    // The button does not come back after an abandoned video, so the offer is used up.
    EXPECT_FALSE(Showing(Sp("BtnSP_Video")));
    Click(kSuccess);
    Seconds(0.6f);
    Click(Sp("BtnSP_Menu"));

    video().SetAvailable(false);
    EXPECT_FALSE(AdsManager::IsRewardVideoLoaded());
    PlayTo(2, {10});
    PassGameEnd();
    EXPECT_FALSE(Showing(Sp("BtnSP_Video")));
    EXPECT_FALSE(Showing(Sp("BtnSP_Video5")));
    // The count is 1 because the first result in this test did have a video to offer.
    EXPECT_EQ(Events("Result_Success_But_NoVideo_CannotShowDoubleCoinBtn"), 1);
}

TEST_F(PVEResults, MenuAndNextLeaveTheResultForTheController) {
    PlayTo(2, {10});
    PassGameEnd();
    Click(kSuccess);
    Seconds(0.6f);
    Click(Sp("BtnSP_Menu"));
    EXPECT_EQ(panel()->ResultType, ResultButType::Menu);
    EXPECT_FALSE(Showing(Pve("ResultPanel")));
    EXPECT_FALSE(panel()->gameObject()->activeSelf());
    EXPECT_EQ(Events("click MENU in success screen"), 1);
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效1));
    // The stage map shows behind the result, and stays when the result goes.
    ASSERT_TRUE(UIStageMap::_inst);
    EXPECT_TRUE(UIStageMap::_inst->IsShowing());
    EXPECT_FALSE(Showing("UIManager/GaGameTitle"));

    // This is read after the first win was paid, so the check below sees only the second win's
    // point.
    const int energy = save().playerData.NowHP();
    PlayTo(2, {10});
    PassGameEnd();
    Click(kSuccess);
    Seconds(0.6f);
    Click(Sp("BtnSP_Next"));
    EXPECT_EQ(panel()->ResultType, ResultButType::Next);
    EXPECT_EQ(Events("click NEXT"), 1);
    // Next itself starts nothing and spends nothing (the map opens the next stage's details when
    // there is one in the chosen area): the map stays, with the win's energy point given back.
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_FALSE(panel()->gameObject()->activeSelf());
    EXPECT_TRUE(UIStageMap::_inst->IsShowing());
    EXPECT_EQ(save().playerData.NowHP(), energy + 1);

    PlayTo(3, {});
    PassGameEnd();
    ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    Click(Fp("BtnFP_Menu"));
    // The failed screen's Menu leaves Null, not Menu, so the Next of the round before has been
    // cleared too.
    EXPECT_EQ(panel()->ResultType, ResultButType::Null);
    EXPECT_EQ(Events("click MENU in failed screen"), 1);
}

TEST_F(PVEResults, TheFailedScreenShowsTheThresholdsFallingIntoPlace) {
    PlayTo(4, {3});
    PassToResult();
    ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    UIPVEFightPanel& p = *panel();
    EXPECT_EQ(p.TxtFP_MissionName->text, "LEVEL4");
    EXPECT_EQ(p.TxtFP_Score->text, "3");
    EXPECT_EQ(p.FP_TxtStar1->text, "10");
    EXPECT_EQ(p.FP_TxtStar2->text, "20");
    EXPECT_EQ(p.FP_TxtStar3->text, "30");
    EXPECT_EQ(Events("StageFailed"), 1);
    EXPECT_EQ(Events("StageCompleted"), 0);
    // The save is still without any win here, so an empty record shows that a failure adds no
    // entry, not even one with zero stars.
    EXPECT_TRUE(save().playerData.ChallengeMissionData.empty());
    const CanvasGroup* groups[] = {p.FP_GaStar1.get(), p.FP_GaStar2.get(), p.FP_GaStar3.get()};
    // The thresholds start above their resting height of 18 and drop onto it.
    for (const CanvasGroup* g : groups) EXPECT_GT(g->transform()->localPosition().y, 18.0f);
    Seconds(0.9f);
    // The two checks pin the failure sound between 0.9 s and 1.0 s, when the thresholds have come
    // to rest.
    EXPECT_FALSE(CuePlayed(AudioEnum::过关失败音效));
    Seconds(0.1f);
    EXPECT_TRUE(CuePlayed(AudioEnum::过关失败音效));
    for (const CanvasGroup* g : groups) {
        EXPECT_NEAR(g->transform()->localPosition().y, 18.0f, 1e-3f);
        EXPECT_FLOAT_EQ(g->alpha, 1.0f);
    }
}

TEST_F(PVEResults, RetryRestartsTheStageOrOffersEnergyWhenThereIsNone) {
    PlayTo(4, {3});
    PassGameEnd();
    const int energy = save().playerData.NowHP();
    Click(Fp("BtnFP_Retry"));
    EXPECT_EQ(Events("click RETRY"), 1);
    EXPECT_EQ(save().playerData.NowHP(), energy - 1);
    EXPECT_FALSE(Showing(Pve("ResultPanel")));
    Seconds(1.1f);  // the stage starts behind the fade to black
    EXPECT_TRUE(gm().OnceGameStart);
    // The quiver is full again, although the failed try used an arrow.
    EXPECT_EQ(panel()->NowArrows, 5);

    PassReadyGo();
    // No arrow is shot, so the score of 0 fails the stage again.
    panel()->GameEnd("FINISH");
    PassGameEnd();
    // NowHP with an argument adds it to the energy, so passing the negated current value leaves 0:
    // 4 + (-4) = 0.
    save().playerData.NowHP(-save().playerData.NowHP());
    Click(Fp("BtnFP_Retry"));
    EXPECT_FALSE(gm().OnceGameStart);
    ASSERT_TRUE(Showing("UIManager/UINoLivePanel/This_Ga"));
    // The refill video fills the energy and presses Retry again.
    Click("UIManager/UINoLivePanel/This_Ga/Img_BG/BtnWatchVideo");
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::battery_add));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForGetPower);
    WatchVideoToTheEnd();
    EXPECT_FALSE(Showing("UIManager/UINoLivePanel/This_Ga"));
    // The refill goes up to Basic_HP, and the Retry that follows spends one point of it at once.
    EXPECT_EQ(save().playerData.NowHP(), ConfigureManager::Current().Basic_HP - 1);
    Seconds(1.1f);
    EXPECT_TRUE(gm().OnceGameStart);
}

TEST_F(PVEResults, TheFirstWinOfStageFiveGivesBowThreeOnce) {
    PlayTo(5, {10, 10});
    PassGameEnd();
    const auto& owned = save().playerData.UnlockEquipmentList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 3), owned.end());
    // The panel may exist before its instance is set, so either sign will do until the gift opens.
    ASSERT_TRUE(UIGotBowPanel::_inst || Find("UIManager/UIGotBowPanel"));
    Seconds(1.0f);  // the gift opens once the star has landed
    ASSERT_TRUE(UIGotBowPanel::_inst);
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::GotBow3);
    EXPECT_TRUE(UIGotBowPanel::_inst->gameObject()->activeInHierarchy());

    UIGotBowPanel::_inst->gameObject()->SetActive(false);
    // A different bow is put in as a marker: a second gift would show the panel again and set the
    // type back to GotBow3.
    UIGotBowPanel::_inst->_curType = GotBowType::GotBow2;
    Click(kSuccess);
    Seconds(0.6f);
    Click(Sp("BtnSP_Menu"));
    // Even a better result than the first win, three stars instead of two, must not give the bow
    // again.
    PlayTo(5, {10, 10, 10});
    PassGameEnd();
    Seconds(1.0f);
    EXPECT_FALSE(UIGotBowPanel::_inst->gameObject()->activeInHierarchy());
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::GotBow2);
}

TEST_F(PVEResults, AFailurePaysAndShowsNoCoinsAfterASuccess) {
    PlayTo(2, {10, 10, 10});
    PassGameEnd();
    // Without coins from the success there would be nothing for the failure to carry over, and the
    // check for 0 below would prove nothing.
    ASSERT_GT(panel()->NewGetCoin, 0);
    Click(kSuccess);
    Seconds(0.6f);
    Click(Sp("BtnSP_Menu"));
    root().GaGameTitle->SetActive(false);

    // This is read after the success was paid, so any change from here on would come from the
    // failure.
    const int money = Money();
    PlayTo(3, {3});
    PassGameEnd();
    ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    EXPECT_EQ(panel()->NewGetCoin, 0) << "the failure keeps the last success's coins";
    EXPECT_EQ(Money(), money);
}

TEST_F(PVEResults, TheResultsButtonsTakeTapsAsSoonAsTheyShow) {
    // Failed: Menu and Retry stand at full size from the start.
    PlayTo(4, {3});
    PassToResult();
    ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    // Only two frames pass after the result opens, so the buttons are tried while the fade could
    // still cover them.
    Step(2);
    EXPECT_TRUE(Tappable(Fp("BtnFP_Retry"))) << "the fade back from black is in the way";
    EXPECT_TRUE(Tappable(Fp("BtnFP_Menu")));
    ASSERT_TRUE(Click(Fp("BtnFP_Menu")));
    root().GaGameTitle->SetActive(false);

    // Success: the card itself takes the first tap, which brings Menu and Next in.
    PlayTo(2, {10});
    PassToResult();
    ASSERT_TRUE(Showing(kSuccess));
    Step(2);
    ASSERT_TRUE(Click(kSuccess));
    // At 0.2 s of 0.5 s the button is not yet full size, which is the moment this test is about.
    Seconds(0.2f);  // Next is growing in (0.5 s) and takes taps on its way
    EXPECT_TRUE(Tappable(Sp("BtnSP_Next")));
    EXPECT_TRUE(Click(Sp("BtnSP_Next")));
    EXPECT_EQ(panel()->ResultType, ResultButType::Next);
}

}  // namespace
}  // namespace qf::test
