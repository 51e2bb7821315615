/*
 * Drives the match controller through a launched game: starting stages, counting targets,
 * unlocking stages, paying for watched videos and choosing what opens after a result. A stage
 * start creates or reuses the panels, and a ready-go sequence then hands control to the player.
 * For videos, the ad events and the controller's watchVideoState must both be in place before a
 * frame pays the reward and puts the state back to idle. Several tests call Restart before reading
 * the save, to check that a change outlives the running game.
 */
#include "MatchWorld.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RuntimePlatform.h"
#include "game/data/DataServices.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/VibratorManager.h"
#include "game/shooting/ShootingServices.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Looks at the first event of that name. The level is written only when one is found, so callers
// start theirs at 0 to tell a reported stage from no report.
bool HasEvent(GameDataWorld& w, const std::string& name, int* level = nullptr) {
    for (const AnalyticsEvent& e : w.analytics().events) {
        if (e.name != name) continue;
        if (level) *level = e.value;
        return true;
    }
    return false;
}

// Compares whole lines and counts them, which lets a test show that a message came exactly once
// and not merely that it came.
size_t CountLines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const LogLine& l : log.lines())
        if (l.text == text) ++n;
    return n;
}

class Match : public ::testing::Test {
protected:
    Match() { m.Launch(); }
    // The platform override is global, so it is cleared here for tests that set it. Otherwise a
    // test that plays on an iPhone would change the platform for the tests after it in the same
    // process.
    ~Match() override { RuntimePlatform::ClearOverride(); }
    MatchWorld m{CurrentTestName()};
};

// ---- start-up ----------------------------------------------------------------------------------

TEST_F(Match, TheControllerIsPublishedWithItsVibrationAndHidesTheRigOnItsFirstFrame) {
    GameManager& gm = m.gm();
    EXPECT_TRUE(gm.GetComponent<VibratorManager>());
    EXPECT_FALSE(m.player().gameObject()->activeSelf());
    EXPECT_EQ(gm.gameType, GameType{0});
    EXPECT_FALSE(gm.OnceGameStart);
    // The background music plays.
    ASSERT_TRUE(AudioManager::_inst->BGM);
    EXPECT_EQ(AudioManager::_inst->BGM->name(), "背景音乐");
}

TEST_F(Match, TheFarMarkerFollowsTheDeepestTarget) {
    m.gm().TargetRange = 85;
    // The marker moves in the controller's frame, not when the range is written. A range of 85
    // puts it at z 125, which is 40 beyond the deepest target.
    m.Frame();
    EXPECT_EQ(m.gm().Ga_Air->transform()->localPosition(), Vector3(0, 0, 125));
}

TEST_F(Match, APveMatchRunsFromItsStartUntilItsEnd) {
    m.PassTutorial();
    EXPECT_FALSE(DataServices::Get().IsPveMatchRunning());
    m.StartStage(2);
    EXPECT_TRUE(m.gm().OnceGameStart);
    EXPECT_TRUE(DataServices::Get().IsPveMatchRunning());
    m.pve()->GameEnd("FINISH");
    EXPECT_FALSE(DataServices::Get().IsPveMatchRunning());
}

// ---- starting a stage --------------------------------------------------------------------------

TEST_F(Match, StartingAStageSetsUpTheMatchAndThePvePanel) {
    m.PassTutorial();
    // Left-overs as an earlier match could leave them: a lost zombie state, four counted targets
    // and shifted parents. The start has to reset them, or the new stage would begin with a wrong
    // count and a displaced field.
    m.gm().gameZombieState = GameZombieState::Dead;
    m.gm().ZombieNumber = 4;
    m.gm().WorldParent->transform()->SetPosition(Vector3(3, 4, 5));
    m.gm().TargetParent->transform()->SetPosition(Vector3(-1, 0, 9));
    LogCapture log;
    m.StartStage(3);
    GameManager& gm = m.gm();
    EXPECT_TRUE(gm.OnceGameStart);
    EXPECT_EQ(gm.gameType, GameType::PVE);
    EXPECT_EQ(gm.gameZombieState, GameZombieState::Begin);
    EXPECT_EQ(gm.ZombieNumber, 0);
    EXPECT_TRUE(gm.TargetList.empty());
    EXPECT_EQ(gm.WorldParent->transform()->position(), Vector3(0));
    EXPECT_EQ(gm.TargetParent->transform()->position(), Vector3(0));
    EXPECT_EQ(WorldManager::_inst->NowWorldMapID, gm.NowStageData->StageMap);
    EXPECT_TRUE(log.Contains("NowStageData.StageID:3"));
    // The rig is shown but takes no input until the ready-go sequence is over.
    EXPECT_TRUE(m.player().gameObject()->activeSelf());
    EXPECT_FALSE(m.player().enabled());
    // The stage music replaces the menu music.
    EXPECT_EQ(AudioManager::_inst->BGM->name(), "场景音乐1");

    // The PVE panel is made from its template, fourth under the UI root, and started.
    UIPVEFightPanel* pve = m.pve();
    ASSERT_TRUE(pve);
    EXPECT_EQ(m.ui().Ga_UIPVEFightPanel.get(), pve->gameObject());
    EXPECT_EQ(pve->transform()->parent(), m.ui().transform());
    EXPECT_EQ(pve->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(pve->transform()->localScale(), Vector3(1));
    // The panel logs its start at error level although nothing failed, so the level is part of
    // what is looked for.
    EXPECT_TRUE(log.Contains("PVEStart()", LogLevel::Error));
    EXPECT_EQ(pve->MaxArrows, gm.NowStageData->ArrowNumber);
    EXPECT_TRUE(pve->TimePause);

    int level = 0;
    EXPECT_TRUE(HasEvent(m.world, "StageBegin", &level));
    EXPECT_EQ(level, 3);

    // The ready-go sequence hands over to the player after 3.5 s.
    m.Run(3.4f);
    // The two runs bracket the hand-over at 3.5 s: after 3.4 s the player is still disabled, after
    // 3.4 + 0.2 = 3.6 s it is enabled and the stage clock runs.
    EXPECT_FALSE(m.player().enabled());
    m.Run(0.2f);
    EXPECT_TRUE(m.player().enabled());
    EXPECT_FALSE(pve->TimePause);
}

TEST_F(Match, TheSecondStartKeepsThePanelAndMakesNoOther) {
    m.PassTutorial();
    m.StartStage(2);
    UIPVEFightPanel* first = m.pve();
    m.pve()->GameEnd("FINISH");
    m.StartStage(3);
    // The same pointer means that the panel was reused. The child count below backs this up, since
    // a second panel would make it 7.
    EXPECT_EQ(m.pve(), first);
    EXPECT_EQ(m.ui().transform()->childCount(), 6);  // three placeholders, rate-us, stage area, PVE panel
}

TEST_F(Match, StageOneOfANewPlayerIsTheLessonAndIsNotAnnounced) {
    ASSERT_FALSE(m.save().IsPassTutorial);
    m.StartStage(1);
    ASSERT_TRUE(m.pve());
    // The PVE panel exists during the lesson too, but scaled to nothing. Code that asks for the
    // panel still gets one, so its existence doesn't tell whether an ordinary stage is on.
    EXPECT_EQ(m.pve()->transform()->localScale(), Vector3(0));
    ASSERT_TRUE(UITutorialPanel::_inst);
    EXPECT_EQ(m.ui().Ga_UITutorialPanel.get(), UITutorialPanel::_inst->gameObject());
    EXPECT_EQ(UITutorialPanel::_inst->transform()->GetSiblingIndex(), 3);
    EXPECT_FALSE(HasEvent(m.world, "StageBegin"));
}

TEST_F(Match, StageOneOfAPlayerWhoPassedTheLessonIsAnOrdinaryStage) {
    m.save().PassTutorial();
    // The restart makes the passed lesson come from the saved data and not from a flag still held
    // in memory.
    m.Restart();
    m.StartStage(1);
    EXPECT_EQ(m.pve()->transform()->localScale(), Vector3(1));
    EXPECT_FALSE(UITutorialPanel::_inst);
    int level = 0;
    EXPECT_TRUE(HasEvent(m.world, "StageBegin", &level));
    EXPECT_EQ(level, 1);
}

// The stage record given is the one that starts, whatever the controller held before.
TEST_F(Match, TheStageGivenBecomesTheCurrentStage) {
    m.PassTutorial();
    // The controller holds stage 2 while stage 3 is passed in. A start that read its own field
    // instead of the argument would show up here as a wrong stage ID, arrow count or map.
    m.gm().NowStageData = DataManager::_inst->ReadDataPrefab("2");
    auto third = DataManager::_inst->ReadDataPrefab("3");
    ASSERT_TRUE(third);
    m.gm().GameStart_PVE(*third);
    EXPECT_TRUE(m.gm().OnceGameStart);
    ASSERT_TRUE(m.gm().NowStageData);
    EXPECT_EQ(m.gm().NowStageData->StageID, 3);
    EXPECT_EQ(m.pve()->MaxArrows, third->ArrowNumber);
    EXPECT_EQ(WorldManager::_inst->NowWorldMapID, third->StageMap);
}

TEST_F(Match, PlayWithoutAStageStartsNothing) {
    m.PassTutorial();
    LogCapture log;
    // StageReset is what Play runs. No stage has been chosen at this point, so it has to stop with
    // an error line and leave the match unstarted.
    UIStageAreaPanel::_inst->StageReset();
    EXPECT_FALSE(m.gm().OnceGameStart);
    EXPECT_TRUE(log.Contains("Play has no stage to start", LogLevel::Error));
}

// The duel has no HUD: its scores are refused loudly instead of vanishing.
TEST_F(Match, DuelScoresAreRefusedLoudly) {
    // The type is set by hand without starting a duel, so no duel panel has been made. Both scores
    // go in through ShootingServices, the way shooting code reports them, and each must leave its
    // own error line.
    m.gm().gameType = GameType::PVP;
    LogCapture log;
    ShootingServices::Get().ReportPlayerScore(7);
    ShootingServices::Get().ReportAiScore(4);
    EXPECT_TRUE(log.Contains("the duel has no HUD to take the player's score of 7", LogLevel::Error));
    EXPECT_TRUE(log.Contains("the duel has no HUD to take the AI archer's score of 4", LogLevel::Error));
}

// ---- target bookkeeping ------------------------------------------------------------------------

TEST_F(Match, TheLastTargetOfAZombieStageEndsTheMatchWithFinishOnce) {
    m.PassTutorial();
    m.StartStage(5);
    ASSERT_EQ(m.gm().NowStageData->StageType, StageKind::Zombie);
    // The count goes 2, 1, 0 over the first two deaths, and only the step to 0 clears the stage.
    // The red panel is switched on before that to show that the end of the match also runs its
    // timer out.
    m.gm().OneTargetCreate();
    m.gm().OneTargetCreate();
    m.pve()->ShowRedPanel(true);
    LogCapture log;
    m.gm().OneTargetDead();
    EXPECT_TRUE(m.gm().OnceGameStart);
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);
    m.gm().OneTargetDead();
    EXPECT_EQ(m.gm().ZombieNumber, 0);
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Clear);
    EXPECT_FALSE(m.gm().OnceGameStart);
    EXPECT_LE(m.pve()->ShowRedPanelIntervalTime, 0);
    // A death reported after the end must not finish the match again. The half second gives a
    // second message time to appear before the lines are counted.
    m.gm().OneTargetDead();
    m.Run(0.5f);
    EXPECT_EQ(CountLines(log, "showMessage:FINISH"), 1u);
}

TEST_F(Match, OnOtherStagesOnlyTheCountChanges) {
    m.PassTutorial();
    m.StartStage(2);
    m.gm().OneTargetCreate();
    m.gm().OneTargetDead();
    m.gm().OneTargetDead();
    // One created and two dead give 1 - 2 = -1. The count isn't held at zero, and outside zombie
    // stages reaching or passing zero ends nothing.
    EXPECT_EQ(m.gm().ZombieNumber, -1);
    EXPECT_TRUE(m.gm().OnceGameStart);
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);
}

TEST_F(Match, AZombieStageLostToAZombieStaysLost) {
    m.PassTutorial();
    m.StartStage(5);
    m.gm().OneTargetCreate();
    // The stage is lost while one target is still counted. Its death then brings the count to 0,
    // which would normally mean Clear, but a Dead state must not be overwritten by a win.
    m.gm().gameZombieState = GameZombieState::Dead;
    m.pve()->GameEnd("YOU ARE DEAD");
    m.gm().OneTargetDead();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Dead);
}

TEST_F(Match, AShotPausesTheStageClockAndItsEndResumesIt) {
    m.PassTutorial();
    m.StartStage(3);
    // The 3.6 s get past the ready-go sequence. Before that the clock is paused anyway, and the
    // check after SetTargetListPause would prove nothing.
    m.Run(3.6f);
    ASSERT_FALSE(m.pve()->TimePause);
    m.gm().SetTargetListPause();
    EXPECT_TRUE(m.pve()->TimePause);
    m.gm().SetTargetListPlay();
    EXPECT_FALSE(m.pve()->TimePause);
}

TEST_F(Match, SetLayerReachesEveryActiveObjectBelow) {
    Scene& s = m.world.scene();
    GameObject* a = s.CreateGameObject("a");
    GameObject* b = s.CreateGameObject("b", a->transform());
    GameObject* c = s.CreateGameObject("c", b->transform());
    GameObject* off = s.CreateGameObject("off", a->transform());
    // This object is active itself but hangs under an inactive one. It keeps layer 0 because the
    // walk stops at an inactive object and doesn't look at its children.
    GameObject* belowOff = s.CreateGameObject("belowOff", off->transform());
    off->SetActive(false);
    GameManager::SetLayer(a, 10);
    EXPECT_EQ(a->layer(), 10);
    EXPECT_EQ(b->layer(), 10);
    EXPECT_EQ(c->layer(), 10);
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(belowOff->layer(), 0);
}

// ---- stage unlocking ---------------------------------------------------------------------------

TEST_F(Match, UnlockingAllStagesRecordsThreeStarsBelowTheGivenNumber) {
    // The number given is exclusive: 1 and 0 record nothing, while 5 records stages 1 to 4 with
    // three stars each and leaves stage 5 without a record.
    m.gm().UnlockAllStages(1);
    EXPECT_TRUE(m.save().playerData.ChallengeMissionData.empty());
    m.gm().UnlockAllStages(0);
    EXPECT_TRUE(m.save().playerData.ChallengeMissionData.empty());
    m.gm().UnlockAllStages(5);
    m.Restart();
    const std::map<int, int> expected{{1, 3}, {2, 3}, {3, 3}, {4, 3}};
    EXPECT_EQ(m.save().playerData.ChallengeMissionData, expected);
}

TEST_F(Match, F5UnlocksEveryStage) {
    Input::KeyDown(KeyCode::F5);
    // The frame between key down and key up is needed for the controller to see the press.
    m.Frame();
    Input::KeyUp(KeyCode::F5);
    m.Frame();
    const size_t stages = ConfigureManager::Current().StageCoinList.size();
    m.Restart();
    // The upper bound is exclusive here as well. With 10 configured stages, for example, 9 records
    // would be written and stage 10 would have none.
    EXPECT_EQ(m.save().playerData.ChallengeMissionData.size(), stages - 1);
    EXPECT_EQ(m.save().playerData.ChallengeMissionData.count(static_cast<int>(stages)), 0u);
}

// ---- rewarded videos ---------------------------------------------------------------------------

TEST_F(Match, AvailabilityIsAskedOfTheAdService) {
    // Asking has a side effect: the answer is also stored in watchVideoState, the field that
    // otherwise names the awaited reward.
    EXPECT_TRUE(m.gm().IsVideoDownLoad());
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadSuc);
    m.video->SetAvailable(false);
    EXPECT_FALSE(m.gm().IsVideoDownLoad());
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadFail);
}

TEST_F(Match, FiveTimesCoinsPayFiveTimesTheStageCoinsInTotal) {
    m.PassTutorial();
    m.StartStage(2);
    const int before = m.save().playerData.PlayerMoney;
    const int coins = m.gm().NowStageData->Star3Coin;
    // The result screen paid the base coins.
    m.pve()->NewGetCoin = coins;
    m.save().SetPlayerMoney(before + coins);
    m.WatchVideo(5, WatchVideoState::WatchVideoForFiveMoney);
    LogCapture log;
    m.Frame();
    EXPECT_EQ(m.save().playerData.PlayerMoney, before + 5 * coins);
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadSuc);
    EXPECT_TRUE(log.Contains("FiveMoney:1"));
    // Paid once: the reward flag stays up, but the controller no longer awaits it.
    m.Run(1.0f);
    EXPECT_EQ(m.save().playerData.PlayerMoney, before + 5 * coins);
    m.Restart();
    EXPECT_EQ(m.save().playerData.PlayerMoney, before + 5 * coins);
}

TEST_F(Match, DoubleCoinsPayTwiceTheStageCoinsInTotal) {
    m.PassTutorial();
    m.StartStage(2);
    const int before = m.save().playerData.PlayerMoney;
    // Unlike the test above, the base coins aren't paid into the save here. What is seen is the
    // video's share alone: one more 100 on top of the 100 the result screen would have paid.
    m.pve()->NewGetCoin = 100;
    m.WatchVideo(5, WatchVideoState::WatchVideoForDoubleMoney);
    LogCapture log;
    m.Frame();
    EXPECT_EQ(m.save().playerData.PlayerMoney, before + 100);
    EXPECT_TRUE(log.Contains("DoubleMoney:1"));
}

// The reward is paid on the first frame after both the rewarded and the closed events arrived.
TEST_F(Match, TheRewardWaitsForBothEventsInEitherOrder) {
    // The new-day gift is paid through the main menu panel, so one must exist. Without it the
    // reward is dropped and no coins arrive.
    m.world.scene().CreateGameObject("Menu")->AddComponent<UIMainMenuPanel>();
    // Both orders run on the same ad service. The flags left by the first round must be cleared
    // when the next video is shown or opened, or the lone first event of the second round would
    // already pay.
    for (bool rewardedFirst : {true, false}) {
        const int before = m.save().playerData.PlayerMoney;
        m.ads().ShowRewardVideo(2);
        m.gm().watchVideoState = WatchVideoState::WatchVideoForNewDayGift;
        m.video->Send(RewardedVideoEvent::Opened);
        m.video->Send(rewardedFirst ? RewardedVideoEvent::Rewarded : RewardedVideoEvent::Closed);
        m.Frame();
        EXPECT_EQ(m.save().playerData.PlayerMoney, before);
        EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::WatchVideoForNewDayGift);
        m.video->Send(rewardedFirst ? RewardedVideoEvent::Closed : RewardedVideoEvent::Rewarded);
        m.Frame();
        EXPECT_EQ(m.save().playerData.PlayerMoney, before + 500) << (rewardedFirst ? "rewarded first" : "closed first");
        EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadSuc);
    }
}

TEST_F(Match, AVideoClosedBeforeItsRewardPaysNothing) {
    m.world.scene().CreateGameObject("Menu")->AddComponent<UIMainMenuPanel>();
    const int before = m.save().playerData.PlayerMoney;
    m.ads().ShowRewardVideo(2);
    m.gm().watchVideoState = WatchVideoState::WatchVideoForNewDayGift;
    m.video->Send(RewardedVideoEvent::Opened);
    m.video->Send(RewardedVideoEvent::Closed);
    m.Run(1.0f);
    EXPECT_EQ(m.save().playerData.PlayerMoney, before);
    // The state stays on the awaited gift because the rewarded event may still come after the
    // closed one, as in the test above. Dropping it here would lose that late reward.
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::WatchVideoForNewDayGift);
}

TEST_F(Match, ARewardWithNoAwaitedStateOrForTheTrialBowPaysNothing) {
    // The menu panel is present so that a missing receiver can't be the reason why nothing is
    // paid. The states below must be left as they are, without a payout or a reset to idle.
    m.world.scene().CreateGameObject("Menu")->AddComponent<UIMainMenuPanel>();
    const int before = m.save().playerData.PlayerMoney;
    for (WatchVideoState idle : {WatchVideoState::None, WatchVideoState::DownLoadSuc, WatchVideoState::DownLoadFail,
                                 WatchVideoState::WatchVideoForInterstitial}) {
        m.WatchVideo(7, idle);
        m.Frame();
        EXPECT_EQ(m.gm().watchVideoState, idle);
        EXPECT_EQ(m.save().playerData.PlayerMoney, before);
    }
}

TEST_F(Match, AnEnergyVideoFillsTheEnergyAndPressesPlayAgain) {
    m.PassTutorial();
    // NowHP with an argument adds to the energy, so adding the negative of the present value
    // empties it: 5 + (-5) = 0.
    m.save().playerData.NowHP(-m.save().playerData.NowHP());
    auto* noLive = m.world.scene().CreateGameObject("UINoLivePanel")->AddComponent<UINoLivePanel>();
    noLive->This_Ga = m.world.scene().CreateGameObject("This_Ga", noLive->transform());
    // Play needs a stage to get as far as the energy check. Without one it would stop earlier and
    // the video offer would never appear.
    m.gm().NowStageData = DataManager::_inst->ReadDataPrefab("4");
    // Play with no energy offers the video.
    UIStageAreaPanel::_inst->StageReset();
    EXPECT_FALSE(m.gm().OnceGameStart);
    EXPECT_TRUE(noLive->isShowing());
    m.WatchVideo(1, WatchVideoState::WatchVideoForGetPower);
    LogCapture log;
    m.Frame();
    EXPECT_TRUE(log.Contains("WatchVideoForGetPower:1"));
    EXPECT_FALSE(noLive->isShowing());
    // Filled to Basic_HP, then play spent one point and started the stage.
    EXPECT_EQ(m.save().playerData.NowHP(), ConfigureManager::Current().Basic_HP - 1);
    // The single frame after the video does everything in a row: it fills the energy, closes the
    // offer and presses Play again. That is why the energy reads one below Basic_HP and not the
    // full amount.
    EXPECT_TRUE(m.gm().OnceGameStart);
    m.Restart();
    EXPECT_EQ(m.save().playerData.NowHP(), ConfigureManager::Current().Basic_HP - 1);
}

TEST_F(Match, AnEnergyVideoAfterAFailedStageRetriesIt) {
    m.PassTutorial();
    m.StartStage(4);
    m.pve()->GameEnd("FINISH");
    // The open result and failed panels make the same energy reward take the retry path instead of
    // pressing Play on the stage map. The RETRY event checked below tells the two apart.
    m.pve()->ResultPanel->SetActive(true);
    m.pve()->FailedPanel->SetActive(true);
    m.save().playerData.NowHP(-m.save().playerData.NowHP());
    m.WatchVideo(1, WatchVideoState::WatchVideoForGetPower);
    m.Frame();
    EXPECT_TRUE(HasEvent(m.world, "click RETRY"));
    EXPECT_TRUE(m.gm().OnceGameStart);
    EXPECT_EQ(m.save().playerData.NowHP(), ConfigureManager::Current().Basic_HP - 1);
}

TEST_F(Match, AReliveVideoClosesTheDialogAndGivesThreeArrows) {
    m.PassTutorial();
    m.StartStage(2);
    m.pve()->NowArrows = 0;
    m.pve()->GaWatchVideoForHelp->SetActive(true);
    m.WatchVideo(3, WatchVideoState::WatchVideoForContinue);
    m.Frame();
    EXPECT_FALSE(m.pve()->GaWatchVideoForHelp->activeSelf());
    EXPECT_EQ(m.pve()->NowArrows, 3);
    EXPECT_EQ(m.pve()->HelpFormVideo, 0);
    // Only one frame has passed since the reward, too little for the ready-go sequence of the
    // stage start to enable the player. The reward itself has to give control back.
    EXPECT_TRUE(m.player().enabled());
}

// A watched luck-wheel video spins the wheel: one spin is used and its prize paid.
TEST_F(Match, ALuckVideoSpinsTheWheel) {
    auto* wheel = m.world.scene().CreateGameObject("Luck")->AddComponent<UILuckRewardPanel>();
    const int spins = m.save().playerData.NowLuckCount();
    const int coins = m.save().playerData.PlayerMoney, diamonds = m.save().playerData.PlayerDiamond;
    const size_t owned = m.save().playerData.UnlockEquipmentList.size();
    m.WatchVideo(6, WatchVideoState::WatchVideoForLuckReward);
    m.Frame();
    EXPECT_EQ(m.save().playerData.NowLuckCount(), spins - 1);
    EXPECT_TRUE(wheel->_rotate);
    // The prize is drawn by the wheel, so the test can't name it. It accepts more coins, more
    // diamonds or a newly owned piece of equipment.
    EXPECT_TRUE(m.save().playerData.PlayerMoney > coins || m.save().playerData.PlayerDiamond > diamonds ||
                m.save().playerData.UnlockEquipmentList.size() > owned);
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadSuc);
}

// A watched sign-in video pays the calendar's day doubled (day 3: twice 3 energy).
TEST_F(Match, ASignInVideoPaysTheDayDoubled) {
    auto* signIn = m.world.scene().CreateGameObject("SignIn")->AddComponent<UISignInPanel>();
    // The calendar counts from 0, so 2 stands for day 3. The event name below carries the same 2,
    // and the energy rises by 2 x 3 = 6.
    signIn->signCount = 2;
    const int days = m.save().playerData.SignInDayCount;
    const int energy = m.save().playerData.NowHP();
    m.WatchVideo(9, WatchVideoState::WatchVideoForSignIn);
    m.Frame();
    EXPECT_EQ(m.save().playerData.SignInDayCount, days + 1);
    EXPECT_EQ(m.save().playerData.NowHP(), energy + 6);
    EXPECT_TRUE(HasEvent(m.world, "SignIn7Day_2_Double"));
}

TEST_F(Match, ARewardForAPanelThatDoesNotExistIsSkipped) {
    LogCapture log;
    m.WatchVideo(2, WatchVideoState::WatchVideoForNewDayGift);
    m.Frame();
    // The state returns to idle even though nobody could take the reward. It is dropped and not
    // kept for a panel created later.
    EXPECT_EQ(m.gm().watchVideoState, WatchVideoState::DownLoadSuc);
    EXPECT_TRUE(log.Contains("WatchVideoForNewDayGift:1"));
}

// ---- after a result ----------------------------------------------------------------------------

class AfterResult : public Match {
protected:
    // A stage won for the first time, left with `button`.
    void Won(int stage, ResultButType button) {
        m.PassTutorial();
        m.StartStage(stage);
        m.pve()->GameEnd("FINISH");
        // GameEnd is called directly, so the last stage, the star record and the button pressed
        // are filled in by hand. The record has to be the first for its stage, because a second
        // one suppresses the notices.
        m.gm().LastStage = stage;
        m.save().ChallengeMissionDataChange(stage, 2);
        m.pve()->ResultType = button;
    }
};

TEST_F(AfterResult, TheFirstWinOfTheTrialStageOpensTheBowGift) {
    Won(ConfigureManager::Current().TimeEquipentStage, ResultButType::Menu);
    m.gm().CheckShowRateUs();
    // The gift panel is made on demand, so its existence already shows that the notice was chosen.
    // The assert guards the dereferences that follow.
    ASSERT_TRUE(UIGotBowPanel::_inst);
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::TimeBow11);
    EXPECT_TRUE(UIGotBowPanel::_inst->gameObject()->activeSelf());
    EXPECT_EQ(UIGotBowPanel::_inst->transform()->parent(), m.ui().transform());
}

TEST_F(AfterResult, TheFirstWinOfAnUnlockStageOpensTheNotice) {
    Won(ConfigureManager::Current().UnLockStageList.front(), ResultButType::Next);
    m.gm().CheckShowRateUs();
    ASSERT_TRUE(UIUnLockPanel::_inst);
    EXPECT_TRUE(UIUnLockPanel::_inst->gameObject()->activeSelf());
    // An unlock stage opens its own notice and not the bow gift as well.
    EXPECT_FALSE(UIGotBowPanel::_inst);
}

TEST_F(AfterResult, ASecondWinOrTheFailedMenuOpensNoNotice) {
    const int stage = ConfigureManager::Current().UnLockStageList.front();
    Won(stage, ResultButType::Menu);
    m.save().ChallengeMissionDataChange(stage, 3);  // no longer the first record
    m.gm().CheckShowRateUs();
    EXPECT_FALSE(UIUnLockPanel::_inst);
    Won(stage + 100, ResultButType::Null);
    m.gm().CheckShowRateUs();
    EXPECT_FALSE(UIUnLockPanel::_inst);
}

TEST_F(AfterResult, TheRateUsPromptShowsOnceAfterItsStages) {
    const int stage = ConfigureManager::Current().RateUsStageList.front();
    Won(stage, ResultButType::Menu);
    LogCapture log;
    // The result is false although the prompt opens, so a caller can't use it to learn whether the
    // prompt was shown.
    EXPECT_FALSE(m.gm().CheckShowRateUs());
    // The log line says in Chinese that this stage has not shown RateUs yet. The one looked for
    // after the second check says that it has already been shown.
    EXPECT_TRUE(log.Contains("此关卡未显示过RateUs222"));
    EXPECT_TRUE(UIRateUsPanel::_inst->This_Ga->activeSelf());
    // The panel's own button stores the key; once it is stored, the prompt stays away.
    EXPECT_FALSE(PreferenceStore::Current().HasKey("RateUsShowed_" + std::to_string(stage)));
    PreferenceStore::Current().SetString("RateUsShowed_" + std::to_string(stage), "true");
    // The prompt is closed by hand first, so that the second check can show whether it opens
    // again.
    UIRateUsPanel::_inst->This_Ga->SetActive(false);
    m.gm().CheckShowRateUs();
    EXPECT_TRUE(log.Contains("此关卡已显示过RateUs"));
    EXPECT_FALSE(UIRateUsPanel::_inst->This_Ga->activeSelf());
}

TEST_F(AfterResult, OnAnIPhoneTheKeyIsStoredAndNothingShows) {
    RuntimePlatform::Override(RuntimePlatformKind::IPhonePlayer);
    const int stage = ConfigureManager::Current().RateUsStageList.front();
    Won(stage, ResultButType::Menu);
    m.gm().CheckShowRateUs();
    EXPECT_FALSE(UIRateUsPanel::_inst->This_Ga->activeSelf());
    // On this platform the controller stores the key itself, since no panel opens whose button
    // could do it. Elsewhere the key stays absent until the player uses the panel.
    EXPECT_EQ(PreferenceStore::Current().GetString("RateUsShowed_" + std::to_string(stage)), "true");
}

TEST_F(AfterResult, OtherStagesGetNoPrompt) {
    Won(2, ResultButType::Menu);
    LogCapture log;
    m.gm().CheckShowRateUs();
    EXPECT_FALSE(UIRateUsPanel::_inst->This_Ga->activeSelf());
    // The list of prompt stages is still looked through, which this line in the log shows, but
    // stage 2 matches none of them. The check that follows makes sure that the line announcing a
    // prompt is absent.
    EXPECT_TRUE(log.Contains("目标关卡数："));
    EXPECT_FALSE(log.Contains("此关卡未显示过RateUs"));
}

}  // namespace
}  // namespace qf::test
