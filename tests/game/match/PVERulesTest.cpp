// The PVE rules in the game scene: a stage set up on the panel, shots scored with their banner,
// voices and stars, the end of arrow, time, zombie and animal stages, the one relive per match,
// the wind panel, the developer switches and the pause dialog.
#include "support/MatchUIWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include <cmath>

namespace qf::test {
namespace {

// Drives the match rules without flying arrows: a test starts a stage, feeds it scores and reads
// the outcome from the panel, the match controller, the rig and the save. A score adds points,
// earns stars and spends an arrow, and once its banner has gone the match plays on, offers the
// relive or ends. GameEnd closes the match, and after PassGameEnd the result panel shows success
// when at least one star is held. The waits are part of the checks, because banner, voices and
// match end follow a score at set delays. Zombie stages have a camera flight instead of the
// ready-go, so their tests call StartStage and wait 4.7 seconds rather than use Play.
class PVERules : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // A stage started and its ready-go passed.
    void Play(const StageData& stage) {
        StartStage(stage);
        PassReadyGo();
    }
    std::string ArrowText() { return panel()->Txt_ArrowNumber->text; }
    bool SupplyShowing() { return Showing("UIManager/UISupplePanel/This_Ga"); }
    bool SuccessShowing() { return Showing(Pve("ResultPanel/SuccessPanel")); }
    bool FailedShowing() { return Showing(Pve("ResultPanel/FailedPanel")); }
    float RedAlpha() { return panel()->RedPanel->color.a; }
    // Prefix of the relive offer's buttons. The tests append BtnClose to decline, BtnWV to watch a
    // video or BtnBuy to pay with diamonds.
    static constexpr const char* kSupply = "UIManager/UISupplePanel/This_Ga/Img_BG/";
};

TEST_F(PVERules, AStageIsSetUpOnThePanel) {
    // The arguments are the stage number, its kind (1 arrows, 2 zombies, 3 time, 4 animals), the
    // arrows and the three star scores. Time stages add their seconds as a seventh.
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    UIPVEFightPanel& p = *panel();
    EXPECT_EQ(p.Star1_Need, 10);
    EXPECT_EQ(p.Star2_Need, 20);
    EXPECT_EQ(p.Star3_Need, 30);
    EXPECT_EQ(p.MaxArrows, 5);
    EXPECT_EQ(p.NowArrows, 5);
    EXPECT_EQ(p.NowPoint, 0);
    EXPECT_EQ(p.ResultStar, 0);
    // One relive is left. Using it, by video or by diamonds, brings this to 0.
    EXPECT_EQ(p.HelpFormVideo, 1);
    EXPECT_TRUE(p.TimePause);
    EXPECT_FALSE(p.TimeUp);
    // The markers stand at their share of the third star's score on the bar, in grey.
    const float y = p.ImgStar1->transform()->localPosition().y;
    // The bar is 349 wide and starts at -327, so star one stands at 10/30 * 349 - 327 = -210.67,
    // star two at -94.33 and star three at the far end, 349 - 327 = 22.
    const float xs[] = {10.0f / 30 * 349 - 327, 20.0f / 30 * 349 - 327, 22.0f};
    const Ref<Image>* stars[] = {&p.ImgStar1, &p.ImgStar2, &p.ImgStar3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR((*stars[i])->transform()->localPosition().x, xs[i], 1e-3f) << i;
        EXPECT_EQ((*stars[i])->transform()->localPosition().y, y);
        EXPECT_EQ((*stars[i])->color, Color(0.75f, 0.75f, 0.75f, 1));
    }
    EXPECT_EQ(p.Txt_Target->text, "Target score: <color=#ffff00>10</color> score");
    EXPECT_EQ(p.Txt_Point->text, "<color=#ffff00>0</color>/30");
    EXPECT_EQ(p.Txt_ArrowTitle->text, "Arrows");
    EXPECT_EQ(ArrowText(), "5/5");
    EXPECT_FALSE(Showing(Pve("Ga_MissionData/Img_TimeLine")));
    EXPECT_FALSE(Showing(Pve("Ga_MissionData/PointBar/PointMask/PointProfess")));
    EXPECT_FALSE(Showing(Pve("WindPanel")));
    // The pause button can be used as soon as the stage is set up, before the ready-go has passed.
    EXPECT_TRUE(Tappable(Pve("BtnReturnMenu")));
    // The mission box drops in from 300 above its place, after a second.
    const Vector3 home = p.Dic_UIPos.at("Ga_MissionData");
    EXPECT_EQ(p.Ga_MissionData->transform()->localPosition(), home + Vector3(0, 300, 0));
    Seconds(2.1f);
    EXPECT_NEAR(p.Ga_MissionData->transform()->localPosition().y, home.y, 1e-3f);
}

TEST_F(PVERules, AnArrowStageIsWonWithThreeStarsBeforeTheArrowsRunOut) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    Shoot(10);
    EXPECT_EQ(panel()->ResultStar, 1);
    EXPECT_EQ(ArrowText(), "4/5");
    EXPECT_TRUE(gm().OnceGameStart);
    Shoot(10);
    EXPECT_EQ(panel()->ResultStar, 2);
    // The third score goes straight to GetScore so that the delay before the match ends can be
    // sampled. It brings the points to 10 + 10 + 10 = 30, exactly the third star.
    panel()->GetScore(10);
    EXPECT_EQ(panel()->ResultStar, 3);
    EXPECT_TRUE(CuePlayed(AudioEnum::金牌成绩));
    // The match ends once the banner has gone.
    Seconds(1.5f);
    // The end falls between 1.5 and 1.8 seconds after the score, so one check is made on each side
    // of it.
    EXPECT_TRUE(gm().OnceGameStart);
    Seconds(0.3f);
    EXPECT_FALSE(gm().OnceGameStart);
    // Three scores have cost three of the five arrows. The two left over show that the third star
    // ended the match, not an empty quiver.
    EXPECT_EQ(panel()->NowArrows, 2);
    EXPECT_FALSE(SupplyShowing());
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    EXPECT_TRUE(CuePlayed(AudioEnum::人声_finish));
    EXPECT_FALSE(rig().gameObject()->activeSelf());
    PassGameEnd();
    EXPECT_TRUE(SuccessShowing());
    EXPECT_FALSE(FailedShowing());
}

TEST_F(PVERules, OneShotCanEarnSeveralStarsAndAThresholdIsEarnedWhenReachedExactly) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    // 25 passes both 10 and 20 but not 30, so one score earns two stars and plays both of their
    // cues, while the gold cue stays silent.
    panel()->GetScore(25);
    EXPECT_EQ(panel()->ResultStar, 2);
    EXPECT_TRUE(CuePlayed(AudioEnum::铜牌成绩));
    EXPECT_TRUE(CuePlayed(AudioEnum::银牌成绩));
    EXPECT_FALSE(CuePlayed(AudioEnum::金牌成绩));
    // Lets the first banner finish before the next score. Then 25 + 5 = 30 meets the last
    // threshold exactly, which has to count as reached.
    Seconds(1.8f);
    panel()->GetScore(5);
    EXPECT_EQ(panel()->ResultStar, 3);
    EXPECT_EQ(panel()->NowPoint, 30);
}

TEST_F(PVERules, EachScoreIsAnnouncedWithItsVoiceAndApplause) {
    struct Case {
        int score;
        const char* text;
        AudioEnum voice, applause;
    } cases[] = {
        {1, "1", AudioEnum::人声_1分, AudioEnum::鼓掌音效4},     {4, "4", AudioEnum::人声_4分, AudioEnum::鼓掌音效4},
        {6, "6", AudioEnum::人声_6分, AudioEnum::鼓掌音效3},     {9, "9", AudioEnum::人声_9分, AudioEnum::鼓掌音效2},
        {10, "10", AudioEnum::人声_10分, AudioEnum::鼓掌音效1},  {15, "15", AudioEnum::人声_15分, AudioEnum::鼓掌音效1},
        {16, "16", AudioEnum::人声_wonderful, AudioEnum::鼓掌音效1}, {-2, "-2", AudioEnum::人声_wonderful, AudioEnum::鼓掌音效1},
    };
    // The eight cases add up to 59 points and, with the miss, use nine arrows. With 20 arrows and
    // a first star at 1000, no star cue or match end can mix with the cues under test.
    Play(Stage(2, 1, 20, 1000, 2000, 3000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Several cases share an applause, such as 1 and 4, or 10, 15, 16 and -2. A cue left over
        // from the case before would break the check that the applause has not started yet.
        Seconds(5.1f);  // the cues of the case before have ended
        panel()->GetScore(c.score);
        EXPECT_EQ(panel()->Txt_GetScore1->text, c.text);
        // The voice starts between 0.4 and 0.6 seconds after the score and the applause between
        // 0.6 and 0.8, so the order of the two is checked as well as their choice.
        Seconds(0.4f);
        EXPECT_FALSE(CuePlayed(c.voice));
        Seconds(0.2f);
        EXPECT_TRUE(CuePlayed(c.voice));
        EXPECT_FALSE(CuePlayed(c.applause));
        Seconds(0.2f);
        EXPECT_TRUE(CuePlayed(c.applause));
    }
    // A miss shows "Miss" and says nothing.
    Seconds(5.1f);
    panel()->GetScore(0);
    EXPECT_EQ(panel()->Txt_GetScore1->text, "Miss");
    Seconds(1.0f);
    for (AudioEnum applause : {AudioEnum::鼓掌音效1, AudioEnum::鼓掌音效2, AudioEnum::鼓掌音效3, AudioEnum::鼓掌音效4})
        EXPECT_FALSE(CuePlayed(applause));
}

TEST_F(PVERules, TheBannerSlidesInWaitsAndSlidesOut) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    UIPVEFightPanel& p = *panel();
    const Vector3 bgHome = p.Dic_UIPos.at("Img_GetScoreBG1");
    const Vector3 textHome = p.Dic_UIPos.at("Txt_GetScore1");
    p.GetScore(7);
    EXPECT_TRUE(Showing(Pve("Img_GetScoreBG1")));
    EXPECT_TRUE(Showing(Pve("Txt_GetScore1")));
    // The background starts 800 to the left of its place and the text 800 to the right and fully
    // transparent, so they slide in from opposite sides.
    EXPECT_EQ(p.Img_GetScoreBG1->transform()->localPosition().x, bgHome.x - 800);
    EXPECT_EQ(p.Txt_GetScore1->transform()->localPosition().x, textHome.x + 800);
    EXPECT_EQ(p.Txt_GetScore1->color.a, 0.0f);
    Seconds(0.55f);
    EXPECT_NEAR(p.Img_GetScoreBG1->transform()->localPosition().x, bgHome.x, 1e-3f);
    EXPECT_NEAR(p.Txt_GetScore1->transform()->localPosition().x, textHome.x, 1e-3f);
    EXPECT_FLOAT_EQ(p.Txt_GetScore1->color.a, 1.0f);
    // This is 1.45 seconds after the score, with the banner still up. The next wait reaches 1.8
    // seconds, when both parts are hidden, which is also the time by which a finished match has
    // ended.
    Seconds(0.9f);
    EXPECT_TRUE(Showing(Pve("Img_GetScoreBG1")));
    Seconds(0.35f);
    EXPECT_FALSE(Showing(Pve("Img_GetScoreBG1")));
    EXPECT_FALSE(Showing(Pve("Txt_GetScore1")));
}

TEST_F(PVERules, TheScoreBarFillsTowardTheThirdStarAndEarnedMarkersTurnWhite) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    UIPVEFightPanel& p = *panel();
    p.GetScore(12);
    EXPECT_TRUE(Showing(Pve("Ga_MissionData/PointBar/PointMask/PointProfess")));
    // The fill is set by its right edge: at 12 of 30 points it is pulled in by (1 - 12/30) * 340 =
    // 204. An offset of 0 is a full bar.
    EXPECT_NEAR(p.PointProfess->offsetMax().x, (1 - 12.0f / 30) * -340, 1e-3f);
    EXPECT_EQ(p.Txt_Point->text, "<color=#ffff00>12</color>/30");
    Seconds(0.3f);
    EXPECT_EQ(p.ImgStar1->color, Color::White());
    // 12 points reach the first threshold only, so the second marker has to keep its grey.
    EXPECT_EQ(p.ImgStar2->color, Color(0.75f, 0.75f, 0.75f, 1));
    Seconds(0.3f);
    EXPECT_NEAR(p.ImgStar1->transform()->localScale().x, 0.3f, 1e-3f);
    Seconds(1.3f);
    // The total is now 52 of 30. Without a limit the right edge would stand about 249 beyond the
    // end of the bar, so the offset has to stop at 0.
    p.GetScore(40);
    EXPECT_NEAR(p.PointProfess->offsetMax().x, 0.0f, 1e-3f);
}

TEST_F(PVERules, TheLastArrowBelowStarOneOffersTheReliveAndDecliningEndsAFailedMatch) {
    AdsManager::_rewardedVideoAvailability = true;
    Play(Stage(2, 1, 2, 10, 20, 30));
    Shoot(3);
    // 3 points are below the first star, but one arrow is left, so nothing is offered yet. The
    // second shot brings 6 points and no arrows, and that brings up the offer.
    EXPECT_FALSE(SupplyShowing());
    Shoot(3);
    ASSERT_TRUE(SupplyShowing());
    EXPECT_EQ(UISupplePanel::_inst->Txt_Title->text, "NO MORE ARROWS!");
    EXPECT_EQ(UISupplePanel::_inst->Txt_Number->text, "+3");
    EXPECT_FALSE(rig().enabled());
    EXPECT_EQ(panel()->watchVideoState, WatchVideoState::WatchVideoForContinue);
    // The match is still open while the offer shows; only the answer decides whether it ends. The
    // rig is off meanwhile, so no arrow can be drawn behind the dialog.
    EXPECT_TRUE(gm().OnceGameStart);

    Click(std::string(kSupply) + "BtnClose");
    EXPECT_FALSE(SupplyShowing());
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效3));
    // Declining ends the match on the click itself. With 6 of the 10 points needed there is no
    // star, so the failed panel follows.
    EXPECT_FALSE(gm().OnceGameStart);
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
}

TEST_F(PVERules, TheReliveByVideoGivesThreeArrowsOnceAMatch) {
    AdsManager::_rewardedVideoAvailability = true;
    Play(Stage(2, 1, 1, 10, 20, 30));
    Shoot(2);
    ASSERT_TRUE(SupplyShowing());
    Click(std::string(kSupply) + "BtnWV");
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::relive));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForContinue);
    EXPECT_EQ(video().shows().size(), 1u);
    // The arrows come when the video has been watched to its end, not on the click that opens it.
    WatchVideoToTheEnd();
    EXPECT_FALSE(SupplyShowing());
    EXPECT_EQ(panel()->NowArrows, 3);
    // The three arrows are added to an empty count and are not capped by the stage's maximum, so
    // the text reads 3 of 1.
    EXPECT_EQ(ArrowText(), "3/1");
    EXPECT_EQ(panel()->HelpFormVideo, 0);
    EXPECT_TRUE(rig().enabled());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm().OnceGameStart);
    // Running out again ends the match without an offer.
    Shoot(1);
    Shoot(1);
    Shoot(1);
    // The total is 2 + 1 + 1 + 1 = 5, still below the first star. The same state brought the offer
    // before, but HelpFormVideo is 0 now, so the match ends instead.
    EXPECT_FALSE(SupplyShowing());
    EXPECT_FALSE(gm().OnceGameStart);
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
}

TEST_F(PVERules, TheReliveForTenDiamonds) {
    AdsManager::_rewardedVideoAvailability = true;
    Play(Stage(2, 1, 1, 10, 20, 30));
    save().SetPlayerDiamond(9);
    Shoot(2);
    ASSERT_TRUE(SupplyShowing());
    EXPECT_EQ(UISupplePanel::_inst->Txt_Diamond->text, "9");
    // With 9 diamonds the price of 10 cannot be paid: the click takes nothing, gives no arrows and
    // leaves the offer open for another try.
    Click(std::string(kSupply) + "BtnBuy");
    EXPECT_TRUE(SupplyShowing());
    EXPECT_EQ(save().playerData.PlayerDiamond, 9);
    EXPECT_EQ(panel()->NowArrows, 0);

    save().SetPlayerDiamond(10);
    Click(std::string(kSupply) + "BtnBuy");
    EXPECT_FALSE(SupplyShowing());
    // Exactly 10 is enough and leaves 0. Paying also uses up HelpFormVideo, so video and diamonds
    // share the one relive.
    EXPECT_EQ(save().playerData.PlayerDiamond, 0);
    EXPECT_EQ(panel()->NowArrows, 3);
    EXPECT_EQ(panel()->HelpFormVideo, 0);
    EXPECT_TRUE(rig().enabled());
    EXPECT_TRUE(video().shows().empty());
}

TEST_F(PVERules, TheFirstStarOnTheLastArrowWinsWithoutAnOffer) {
    Play(Stage(2, 1, 2, 10, 20, 30));
    Shoot(4);
    // 4 + 6 = 10 reaches the first star with the last arrow. The star has to be counted before the
    // empty quiver is judged, or a won stage would be offered a relive.
    Shoot(6);
    EXPECT_FALSE(SupplyShowing());
    EXPECT_FALSE(gm().OnceGameStart);
    PassGameEnd();
    EXPECT_TRUE(SuccessShowing());
}

TEST_F(PVERules, ATimeStagesClockStopsWhileAnArrowFliesAndFlashesInItsLastSeconds) {
    AdsManager::_rewardedVideoAvailability = true;
    Play(Stage(3, 3, 0, 10, 20, 30, 8));
    UIPVEFightPanel& p = *panel();
    // The ready-go held the clock.
    EXPECT_NEAR(p.GameTime, 8.0f - 0.1f, 0.05f);
    EXPECT_EQ(p.Txt_ArrowTitle->text, "Time");
    EXPECT_TRUE(Showing(Pve("Ga_MissionData/Img_TimeLine")));
    // An arrow in flight stops the clock; its end lets it run on.
    gm().SetTargetListPause();
    const float stopped = p.GameTime;
    Seconds(1.5f);
    // The comparison is exact on purpose: while the targets are paused the clock may not lose even
    // a fraction of a frame.
    EXPECT_EQ(p.GameTime, stopped);
    gm().SetTargetListPlay();
    Seconds(0.5f);
    EXPECT_NEAR(p.GameTime, stopped - 0.5f, 0.05f);
    EXPECT_NEAR(p.Img_TimeLine->fillAmount, p.GameTime / 8.0f, 1e-3f);

    // From 5 whole seconds down to 0 the red overlay flashes once each time the number changes.
    std::vector<std::string> flashedAt;
    float last = RedAlpha();
    // About 7.4 seconds are left, so 8 seconds of frames are enough to reach the end, and TimeUp
    // stops the loop early.
    for (int frame = 0; frame < 8 * 30 && !p.TimeUp; ++frame) {
        Step(1, 1.0f / 30);
        // A rise of more than 0.5 within one frame marks the start of a flash; the fade after it
        // only lowers the alpha and is not counted. The text noted is the number of seconds on
        // show at that moment.
        if (RedAlpha() > last + 0.5f) flashedAt.push_back(ArrowText());
        last = RedAlpha();
    }
    EXPECT_EQ(flashedAt, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // Out of time below the third star: the relive is offered in its time form.
    ASSERT_TRUE(p.TimeUp);
    ASSERT_TRUE(SupplyShowing());
    EXPECT_EQ(UISupplePanel::_inst->Txt_Title->text, "NO MORE TIMES!");
    EXPECT_EQ(UISupplePanel::_inst->Txt_Number->text, "+15S");
    const float frozen = p.GameTime;
    Seconds(1.0f);
    // With TimeUp set the clock stands still behind the offer, so the time spent deciding costs
    // nothing.
    EXPECT_EQ(p.GameTime, frozen);
    // A score arriving after the clock reached 0 is ignored.
    p.GetScore(10);
    EXPECT_EQ(p.NowPoint, 0);

    Click(std::string(kSupply) + "BtnWV");
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::relive_time));
    WatchVideoToTheEnd();
    // The relive has to clear TimeUp as well as set the 15 seconds; while the flag is set the
    // clock stands and scores are dropped.
    EXPECT_FALSE(p.TimeUp);
    EXPECT_NEAR(p.GameTime, 15.0f, 0.05f);
    EXPECT_EQ(p.HelpFormVideo, 0);
    // The second time out ends the match with "TIME UP".
    Seconds(15.2f);
    EXPECT_FALSE(SupplyShowing());
    EXPECT_FALSE(gm().OnceGameStart);
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:TIME UP"));
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
}

TEST_F(PVERules, ATimeStageEndsAtTheThirdStar) {
    Play(Stage(3, 3, 0, 10, 20, 30, 60));
    Shoot(30);
    // TimeUp is set here with most of the 60 seconds left: reaching the third star raises the same
    // flag as an empty clock.
    EXPECT_TRUE(panel()->TimeUp);
    EXPECT_FALSE(gm().OnceGameStart);
    PassGameEnd();
    EXPECT_TRUE(SuccessShowing());
}

TEST_F(PVERules, AZombieStageIsLostByYouAreDeadUnderADarkRedFade) {
    StartStage(Stage(5, 2, 0, 10, 20, 30));
    Seconds(4.7f);  // the cameras fly in, then the rig and the clock start
    EXPECT_TRUE(rig().enabled());
    EXPECT_EQ(ArrowText(), "∞");
    // No relive on zombie stages.
    root().ShowWatchVideoPanel(WatchVideoState::WatchVideoForContinue);
    EXPECT_FALSE(SupplyShowing());
    EXPECT_TRUE(rig().enabled());

    // The state is set before GameEnd is called, so the end is handled as a death. It brings its
    // own title and the red fade in place of the finish voice.
    gm().gameZombieState = GameZombieState::Dead;
    panel()->GameEnd("YOU ARE DEAD");
    Seconds(0.2f);
    EXPECT_EQ(Find("UIManager/youareDead") != nullptr, true);
    EXPECT_FALSE(CuePlayed(AudioEnum::人声_finish));
    Seconds(1.5f);
    Image* fade = Find("UIManager/WhitePanel")->GetComponent<Image>();
    EXPECT_TRUE(fade->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(fade->color.r, 0.5f);
    EXPECT_EQ(fade->color.g, 0.0f);
    // The fade is caught partway, so only some opacity is asked for. It has to be gone again once
    // the result shows.
    EXPECT_GT(fade->color.a, 0.0f);
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
    EXPECT_FALSE(fade->gameObject()->activeInHierarchy());
}

TEST_F(PVERules, AZombieStageIsWonByFinishAndByYouAreDeadAfterTheFirstStar) {
    // Stage 13: its first win opens no gift over the result (stage 5's gives bow 3).
    StartStage(Stage(13, 2, 0, 10, 20, 30));
    Seconds(4.7f);
    panel()->GetScore(12);
    Seconds(1.8f);
    EXPECT_TRUE(gm().OnceGameStart);  // zombie stages end only by their zombies
    // With one zombie left on the count, a single reported death clears the stage and ends the
    // match at once.
    gm().ZombieNumber = 1;
    gm().OneTargetDead();
    EXPECT_FALSE(gm().OnceGameStart);
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    PassGameEnd();
    EXPECT_TRUE(SuccessShowing());

    // Goes back to the menu through the result panel, so that the second match starts the way a
    // player would start it.
    Click(Pve("ResultPanel/SuccessPanel"));
    Seconds(0.6f);
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"));
    StartStage(Stage(13, 2, 0, 10, 20, 30));
    Seconds(4.7f);
    panel()->GetScore(11);
    // 11 points hold the first star, so this death still shows the success panel. The stars decide
    // the result, not the way the match ended.
    gm().gameZombieState = GameZombieState::Dead;
    panel()->GameEnd("YOU ARE DEAD");
    PassGameEnd();
    EXPECT_TRUE(SuccessShowing());
}

TEST_F(PVERules, TheZombieWarningPulsesFasterAndFasterUntilItStops) {
    StartStage(Stage(5, 2, 0, 10, 20, 30));
    Seconds(4.7f);
    EXPECT_EQ(RedAlpha(), 0.0f);
    panel()->ShowRedPanel(true);
    EXPECT_FLOAT_EQ(panel()->ShowRedPanelIntervalTime, 1.0f);
    std::vector<float> pulses;
    float last = 0;
    for (int frame = 0; frame < 12 * 30; ++frame) {
        Step(1, 1.0f / 30);
        // A jump of more than 0.3 in one frame is the start of a pulse. The times are kept to
        // compare the first gap with the last.
        if (RedAlpha() > last + 0.3f) pulses.push_back(Time::time());
        last = RedAlpha();
        EXPECT_GE(RedAlpha(), 0.0f);
    }
    // This has to stop the test when it fails, because the next line reads the first two and last
    // two entries of the list.
    ASSERT_GE(pulses.size(), 10u);
    EXPECT_GT(pulses[1] - pulses[0], pulses.back() - pulses[pulses.size() - 2]);
    // The interval starts at 1 second and shrinks with the pulses; after 12 seconds it stands at
    // 0.25.
    EXPECT_NEAR(panel()->ShowRedPanelIntervalTime, 0.25f, 1e-4f);
    panel()->ShowRedPanel(false);
    // One frame is enough for the overlay to clear, whatever point of a pulse it was switched off
    // in.
    Step();
    EXPECT_EQ(RedAlpha(), 0.0f);
}

TEST_F(PVERules, AnAnimalStagesReliveRevivesTheAnimals) {
    StartStage(Stage(4, 4, 1, 10, 20, 30));
    Scene& scene = SceneManager::GetActiveScene();
    // Builds a target under the controller's target parent. Animal is set on the prefab before the
    // animation component joins it, and it is the flag that later decides who is revived.
    auto place = [&](const char* name, bool animal, Vector3 at) {
        GameObject* go = scene.CreateGameObject(name, gm().TargetParent->transform());
        go->transform()->SetLocalPosition(at);
        auto* target = go->AddComponent<TargetPrefab>();
        target->Animal = animal;
        go->AddComponent<TargetAnimation>();
        return target;
    };
    TargetPrefab* deer = place("Target_Deer", true, {2, 0, 40});
    TargetPrefab* board = place("Target_Board", false, {-2, 3, 30});
    PassReadyGo();
    // Each target joins the controller's list when it starts.
    for (TargetPrefab* t : {deer, board})
        if (std::find(gm().TargetList.begin(), gm().TargetList.end(), Ref<TargetPrefab>(t)) == gm().TargetList.end())
            gm().TargetList.push_back(t);
    // The deer is shot dead and falls; the board is shot too.
    deer->AnimalDead();
    // AnimalDead marks the deer as shot at once, while TrueDead and the tilt of the fall are
    // checked a second later.
    ASSERT_TRUE(deer->Shooted);
    // The board gets the same mark by hand, so the relive finds two shot targets that differ in
    // being an animal.
    board->Shooted = true;
    Seconds(1.0f);
    auto* motion = deer->GetComponent<TargetAnimation>();
    EXPECT_TRUE(motion->TrueDead);
    EXPECT_NE(deer->transform()->localEulerAngles().x, 0.0f);

    // The stage's only arrow scores 2 of the 10 points needed, which brings the offer.
    Shoot(2);
    ASSERT_TRUE(SupplyShowing());
    save().SetPlayerDiamond(10);
    Click(std::string(kSupply) + "BtnBuy");
    EXPECT_EQ(panel()->NowArrows, 3);
    // The animal is alive again, its program running from its start; the board stays shot.
    EXPECT_FALSE(deer->Shooted);
    EXPECT_FALSE(motion->TrueDead);
    EXPECT_TRUE(motion->IsPlaying);
    EXPECT_EQ(motion->NowAnimationNumber, 0);
    // Reviving everything in the target list would clear this mark too and let the board be scored
    // twice.
    EXPECT_TRUE(board->Shooted);
}

// The match controller's wind reaches the rig and the wind panel.
TEST_F(PVERules, TheWindPanelAnnouncesEachNewWind) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    struct Case {
        float power, direction;
        const char* text;
    } cases[] = {{23, 60, "WIND 2.3"}, {47, 250, "WIND 4.7"}, {5, 100, "WIND 0.5"}};
    for (const Case& c : cases) {
        // The panel shows a tenth of the power with one decimal, so 23 reads 2.3 and 5 reads 0.5,
        // while the rig receives the values unchanged.
        gm().SetWind(c.power, c.direction);
        EXPECT_EQ(panel()->Txt_WindForce->text, c.text);
        EXPECT_EQ(rig().WindPower, c.power);
        EXPECT_EQ(rig().WindJD, c.direction);
        Step();
        EXPECT_TRUE(Showing(Pve("WindPanel")));
        // Each new wind restarts the animation, even with the panel already on show: the arrow
        // starts from size 0 and the panel from a height of 200.
        EXPECT_EQ(panel()->GaWindJD->transform()->localScale(), Vector3(0));
        EXPECT_EQ(panel()->WindPanel()->transform()->localPosition(), Vector3(0, 200, 0));
        Seconds(1.8f);
        // The direction is turned the other way round on screen, so 60 becomes 300 degrees and 250
        // becomes 110.
        EXPECT_NEAR(panel()->GaWindJD->transform()->localEulerAngles().z, 360 - c.direction, 1e-2f);
        EXPECT_NEAR(panel()->GaWindJD->transform()->localScale().x, 1.0f, 1e-3f);
        EXPECT_EQ(panel()->WindPanel()->transform()->localPosition(), panel()->Dic_UIPos.at("WindPanel"));
    }
    // A power of 0 hides the panel whatever the direction is, and the next real wind brings it
    // back.
    gm().SetWind(0, 40);
    Step();
    EXPECT_FALSE(Showing(Pve("WindPanel")));
    gm().SetWind(12, 40);
    Step();
    EXPECT_TRUE(Showing(Pve("WindPanel")));
    // The panel shows the wind it was given, not whatever the rig holds.
    rig().SetWind(0, 40);
    Step();
    EXPECT_TRUE(Showing(Pve("WindPanel")));
    EXPECT_EQ(panel()->Txt_WindForce->text, "WIND 1.2");
    // The wind is still 12 here, so it is the end of the match that hides the panel.
    panel()->GameEnd("FINISH");
    Step();
    EXPECT_FALSE(Showing(Pve("WindPanel")));
}

TEST_F(PVERules, DeveloperSwitchesGiveInfiniteArrowsAndTimeAndDoubleScores) {
    // Set before the stage starts, because the clock is filled at the start: 60 seconds become
    // 6000.
    root().GM_Infinite = true;
    Play(Stage(3, 3, 0, 100, 200, 300, 60));
    EXPECT_NEAR(panel()->GameTime, 6000.0f, 0.2f);
    Play(Stage(2, 1, 2, 100, 200, 300));
    Shoot(1);
    // The stage has two arrows, yet the count stands at 5 after each shot, so it cannot run out.
    EXPECT_EQ(panel()->NowArrows, 5);
    Shoot(1);
    EXPECT_EQ(panel()->NowArrows, 5);
    root().GM_DoubleScore = true;
    panel()->GetScore(4);
    // The first two points were scored before doubling was switched on, so the total is 1 + 1 + 4
    // * 2 = 10.
    EXPECT_EQ(panel()->NowPoint, 10);
}

TEST_F(PVERules, AMatchEndsOnceWhicheverEndComesFirst) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    panel()->GameEnd("FINISH");
    // The second end comes before the first has shown its message. It has to be ignored, or a
    // match could show two titles and pay out or record twice.
    panel()->GameEnd("TIME UP");
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    EXPECT_FALSE(Logged("showMessage:TIME UP"));
    EXPECT_NE(Find("UIManager/finish"), nullptr);
    EXPECT_EQ(Find("UIManager/time_up"), nullptr);
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
    // The pause button is shrunk away while a result shows.
    EXPECT_EQ(panel()->BtnReturnMenu->transform()->localScale(), Vector3(0));
}

TEST_F(PVERules, ThePauseDialogStopsTheClockUntilResumedOrClosed) {
    Play(Stage(3, 3, 0, 10, 20, 30, 60));
    ASSERT_TRUE(Click(Pve("BtnReturnMenu")));
    // The pause works through the time scale, so the frames stepped below still run but bring no
    // game time.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(panel()->basic_type, 0);
    EXPECT_EQ(panel()->WV_Txt_Title->text, "PAUSE");
    EXPECT_TRUE(Showing(Pve("GaWatchVideoForHelp/WV_BG/WV_Txt_Pause")));
    EXPECT_FALSE(Showing(Pve("GaWatchVideoForHelp/WV_BG/WV_Txt_Contiune")));
    EXPECT_FALSE(Showing(Pve("GaWatchVideoForHelp/WV_BG/Ga_ImgHelp")));
    // The dialog also has parts for a video offer, and a plain pause has to keep them hidden.
    EXPECT_FALSE(Showing(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_WatchVideo")));
    EXPECT_FALSE(Showing(Pve("BtnReturnMenu")));
    const float left = panel()->GameTime;
    Seconds(3);
    EXPECT_EQ(panel()->GameTime, left);

    Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Resume"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Showing(Pve("GaWatchVideoForHelp")));
    EXPECT_TRUE(Showing(Pve("BtnReturnMenu")));
    EXPECT_TRUE(Logged(":::WV_Btn_Resume"));
    Seconds(1);
    EXPECT_LT(panel()->GameTime, left);

    Click(Pve("BtnReturnMenu"));
    // Closing does the same as resuming: the time scale returns to 1, the pause button comes back
    // and the match goes on.
    Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Close"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Showing(Pve("BtnReturnMenu")));
    EXPECT_TRUE(gm().OnceGameStart);
}

TEST_F(PVERules, LeavingFromThePauseDialogAlwaysFails) {
    Play(Stage(2, 1, 5, 10, 20, 30));
    Shoot(25);
    ASSERT_EQ(panel()->ResultStar, 2);
    Click(Pve("BtnReturnMenu"));
    Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // 25 points had earned two stars. Leaving sets them back to 0 before the result is chosen, so
    // the failed panel shows. The time scale has to return to 1 as well, or the end sequence would
    // stand still.
    EXPECT_EQ(panel()->ResultStar, 0);
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
}

TEST_F(PVERules, LeavingAZombieStageRunsWithoutABanner) {
    StartStage(Stage(5, 2, 0, 10, 20, 30));
    Seconds(4.7f);
    Click(Pve("BtnReturnMenu"));
    Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave"));
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_TRUE(CuePlayed(AudioEnum::关卡结束音效));
    EXPECT_FALSE(rig().gameObject()->activeSelf());
    Seconds(0.2f);
    // The text stops at the colon because no message is expected here, whatever its wording. The
    // end cue and the hidden rig above show that the match did end.
    EXPECT_FALSE(Logged("showMessage:"));
    PassGameEnd();
    EXPECT_TRUE(FailedShowing());
}

}  // namespace
}  // namespace qf::test
