// The bow gifts and the unlock notice in the game scene: the trial of bow 110 after the first win of
// its stage (and its end, in the middle of a match and across a restart), bow 3 after mission 5,
// the first-login gift a day after the first launch, and the notice of new equipment once per stage.
#include "support/MatchUIWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UIUnLockPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include "game/shooting/ArrowFlight.h"
#include "game/shooting/Player.h"
#include <nlohmann/json.hpp>
#include <functional>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// Wins stages or opens the gift panel directly, then checks what each gift grants, when it grants
// it and what is left of it later. A trial is followed through the save: its seconds run down
// during match play, and at the end the earlier bow returns unless the lent one has been bought.
// Shots are compared by the speed the game logs, so the tests see which bow an arrow really used.
// The fixture hides the title after each scene load, and Relaunch loads the scene again over the
// same stored profile.
constexpr const char* kGift = "UIManager/UIGotBowPanel";
constexpr const char* kCard = "UIManager/UIGotBowPanel/m_Effct/Img_Card/";
constexpr const char* kNotice = "UIManager/UIUnLockPanel";
// Not the starting bow 1, so a trial that gives bow 5 back must have remembered it and did not
// just fall back to the default.
constexpr int kOwnBow = 5;

class BowGifts : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }

    // Plays stage `id` to a first (or later) win and leaves the result with `button` (Menu or Next).
    void Win(int id, const char* button = "BtnSP_Menu") {
        StartStage(Stage(id, 1, 5, 10, 20, 30));
        PassReadyGo();
        Shoot(10);
        // Ends the match by a direct call, so the test need not wait for the stage to finish by
        // itself.
        panel()->GameEnd("FINISH");
        PassGameEnd();
        // The panel itself is clicked first and given 0.6 s; only then is the button on it
        // pressed.
        Click("UIManager/UIPVEFightPanel/ResultPanel/SuccessPanel");
        Seconds(0.6f);
        Click(std::string("UIManager/UIPVEFightPanel/ResultPanel/SuccessPanel/SP_BG/") + button);
        root().GaGameTitle->SetActive(false);  // shown again while there is no main menu
        Step();
    }
    // Valid only after the panel has been made, by a win that opens it or by GetOrCreate.
    UIGotBowPanel& gift() { return *UIGotBowPanel::_inst; }
    std::string BowName(int id) { return DataManager::_inst->FindEquipment(id)->equipmentName; }
    // This helper's name hides the UI class inside the fixture, which is why the parameter has to
    // be written qf::Text.
    std::string Text(const Ref<qf::Text>& t) { return t ? t->text : "<none>"; }
    // The player owns bow 5 and shoots with it.
    void UseOwnBow() {
        save().UnlockEquipment(kOwnBow);
        save().SetPlayerNowChooseBow(kOwnBow);
    }
    // A new launch of the game over the same saved profile.
    void Relaunch() {
        SceneManager::Reset();
        // Running tweens are dropped between the two scenes, so that none goes on working on
        // objects of the old one.
        Tweens::KillAll();
        PreferenceStore::SetCurrent(PreferenceStore::Open(directory + "/prefs.db"));
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
        Step();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is evaluated once more after the loop ends, so it must give the same
        // answer when asked twice in a row.
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    // Draws, raises the scope and looses an arrow straight ahead; the arrow's speed as it left.
    float LooseAnArrow() {
        // Marks the end of the log before the shot, so that the speed of an earlier arrow is not
        // read again.
        const int before = static_cast<int>(log.lines().size());
        EXPECT_TRUE(StepUntil([&] { return rig().enabled() && rig().playerState == PlayerState::Stay; }, 900));
        driver.Handle({{"cmd", "pointer"}, {"action", "down"}, {"x", 384}, {"y", 683}});
        EXPECT_TRUE(StepUntil([&] { return rig().playerState == PlayerState::Aim; }, 300));
        Step(3);
        driver.Handle({{"cmd", "pointer"}, {"action", "up"}, {"x", 384}, {"y", 683}});
        const std::string prefix = "装备加成后箭速度：";
        // -1 means that no speed line has been seen. If none comes within 120 frames it is
        // returned, and the comparison in the test fails.
        float speed = -1;
        StepUntil([&] {
            const auto& lines = log.lines();
            for (size_t i = static_cast<size_t>(before); i < lines.size(); ++i)
                if (lines[i].text.rfind(prefix, 0) == 0) speed = std::stof(lines[i].text.substr(prefix.size()));
            return speed >= 0;
        }, 120);
        // Waits until the rig is at rest in a match that still runs, so that a second call can
        // follow at once.
        EXPECT_TRUE(StepUntil([&] { return gm().OnceGameStart && rig().playerState == PlayerState::Stay; }, 900));
        return speed;
    }
    // Poundage is in thousandths on top of 1: a value of 300 gives a factor of 1.3.
    static float SpeedOf(int poundage) { return ArrowFlight::Speed(1.0f + static_cast<float>(poundage) / 1000.0f); }
    int Poundage(int id) { return DataManager::_inst->FindEquipment(id)->poundage; }
};

// ---- the trial of bow 110 --------------------------------------------------------------------------

TEST_F(BowGifts, TheTrialStagesFirstWinLendsItsBowAndTheWatchButtonOffersAVideo) {
    UseOwnBow();
    // Set before the win, because the panel opens during it and shows the video badge only when a
    // video can be played.
    video().SetAvailable(true);
    Win(ConfigureManager::Current().TimeEquipentStage);
    ASSERT_TRUE(UIGotBowPanel::_inst);
    EXPECT_TRUE(Showing(kGift));
    EXPECT_EQ(gift()._curType, GotBowType::TimeBow11);
    EXPECT_EQ(Text(gift().m_Title), "Congratulations!");
    EXPECT_EQ(Text(gift().m_watchTest), "You can try the " + BowName(110) + "\nfor free for 30 minutes.");
    EXPECT_TRUE(Showing(std::string(kCard) + "m_butWatch/m_watch"));  // the video badge
    EXPECT_FALSE(Showing(std::string(kCard) + "m_butEquip"));
    EXPECT_FALSE(Showing(std::string(kCard) + "m_Ename"));
    // Granted as the panel opens, before any video.
    EXPECT_EQ(save().playerData.NowChooseBow, 110);
    // 1800 seconds are the 30 minutes promised in the text.
    EXPECT_EQ(save().playerData.TimeEquipmentData.at(110), 1800);
    // The bow in use before the trial is stored as well, so that the way back survives a restart.
    EXPECT_EQ(PreferenceStore::Current().GetInt("TimeEquipmentBowBefore"), kOwnBow);
    EXPECT_EQ(video().shows().size(), 0u);

    Seconds(0.6f);  // the body has popped in
    Click(std::string(kCard) + "m_butWatch");
    EXPECT_FALSE(Showing(kGift));
    EXPECT_EQ(video().shows().size(), 1u);
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::addBow));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForInterstitial);
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效4));
    WatchVideoToTheEnd();  // pays nothing more
    // Still the full time: the video adds nothing, and no match has run since the grant.
    EXPECT_EQ(save().playerData.TimeEquipmentData.at(110), 1800);
}

TEST_F(BowGifts, WithoutAVideoTheTrialIsLentAllTheSameAndAWinAgainOpensNothing) {
    video().SetAvailable(false);
    Win(ConfigureManager::Current().TimeEquipentStage);
    ASSERT_TRUE(Showing(kGift));
    EXPECT_FALSE(Showing(std::string(kCard) + "m_butWatch/m_watch"));
    EXPECT_EQ(save().playerData.NowChooseBow, 110);
    Seconds(0.6f);
    Click(std::string(kCard) + "m_butWatch");
    EXPECT_FALSE(Showing(kGift));
    EXPECT_EQ(video().shows().size(), 0u);

    Win(ConfigureManager::Current().TimeEquipentStage);
    EXPECT_FALSE(Showing(kGift));
    // The second match has used up part of the trial. A new grant would have set it back to 1800.
    EXPECT_LT(save().playerData.TimeEquipmentData.at(110), 1800) << "no second trial: the first one runs on";
}

TEST_F(BowGifts, TheTrialRunningOutMidMatchGivesTheNextShotTheOldBow) {
    UseOwnBow();
    UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::TimeBow11);
    // Closes the panel through its handler; the trial was already granted when it opened.
    gift().OnClose(nullptr);
    StartStage(Stage(2, 1, 5, 100, 200, 300));
    PassReadyGo();
    EXPECT_FLOAT_EQ(LooseAnArrow(), SpeedOf(Poundage(110)));

    // Overwrites the time left, so that the trial ends inside this match and not after half an
    // hour.
    save().TimeEquipment(110, 2);  // two seconds of the trial left
    Seconds(2.5f);
    ASSERT_TRUE(gm().OnceGameStart) << "the match still runs";
    EXPECT_TRUE(save().playerData.TimeEquipmentData.empty());
    EXPECT_EQ(save().playerData.NowChooseBow, kOwnBow);
    // The match began with bow 110, so this shot proves that the change of bow reaches the rig
    // without a new match.
    EXPECT_FLOAT_EQ(LooseAnArrow(), SpeedOf(Poundage(kOwnBow)));
}

TEST_F(BowGifts, TheTrialKeepsItsTimeAcrossARestartAndThenGivesTheOldBowBack) {
    UseOwnBow();
    UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::TimeBow11);
    StartStage(Stage(2, 1, 5, 100, 200, 300));
    Seconds(3.1f);  // three seconds of match play
    // Kept as a value and not as a fixed number, because the restart has to preserve whatever was
    // left.
    const int left = save().playerData.TimeEquipmentData.at(110);
    EXPECT_LT(left, 1800);

    Relaunch();
    EXPECT_EQ(save().playerData.NowChooseBow, 110);
    EXPECT_EQ(save().playerData.TimeEquipmentData.at(110), left);
    StartStage(Stage(2, 1, 5, 100, 200, 300));
    save().TimeEquipment(110, 1);
    Seconds(1.5f);
    EXPECT_EQ(save().playerData.NowChooseBow, kOwnBow);

    Relaunch();
    EXPECT_EQ(save().playerData.NowChooseBow, kOwnBow);
    EXPECT_TRUE(save().playerData.TimeEquipmentData.empty());
    // The fallback "x" would come back if the key were missing, so this also proves that the key
    // is still stored.
    EXPECT_EQ(PreferenceStore::Current().GetString("timeEquipmentData", "x"), "");
}

TEST_F(BowGifts, ATrialBowBoughtMeanwhileStaysInUseWhenTheTrialEnds) {
    UseOwnBow();
    // Starts the trial through the save alone, with bow 5 as the one to return to. Owning bow 110
    // as well must prevent that return.
    save().TimeEquipment(110, 1);
    save().UnlockEquipment(110);
    StartStage(Stage(2, 1, 5, 100, 200, 300));
    Seconds(1.5f);
    EXPECT_TRUE(save().playerData.TimeEquipmentData.empty());
    EXPECT_EQ(save().playerData.NowChooseBow, 110);
}

// ---- bow 3 after mission 5 -------------------------------------------------------------------------

TEST_F(BowGifts, MissionFivesFirstWinShowsBowThreeWhichEquipPutsInUse) {
    StartStage(Stage(5, 1, 5, 10, 20, 30));
    PassReadyGo();
    Shoot(10);
    panel()->GameEnd("FINISH");
    PassToResult();
    ASSERT_TRUE(UIGotBowPanel::_inst);
    EXPECT_FALSE(Showing(kGift)) << "made with the result, shown once the star has landed";
    Seconds(1.5f);
    ASSERT_TRUE(Showing(kGift));
    EXPECT_EQ(Text(gift().m_Title), "YOU GOT");
    EXPECT_EQ(Text(gift().m_Ename), BowName(3));
    EXPECT_EQ(Text(gift().m_butText), "EQUIP");
    EXPECT_FALSE(Showing(std::string(kCard) + "m_butClose"));
    EXPECT_FALSE(Showing(std::string(kCard) + "m_messg"));
    // Showing the gift does not change the bow in use; only the equip button below does.
    EXPECT_EQ(save().playerData.NowChooseBow, 1);

    Click(std::string(kCard) + "m_butEquip");
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
    EXPECT_EQ(PreferenceStore::Current().GetInt("NowChooseBow"), 3);
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效4));
    EXPECT_TRUE(Showing(std::string(kCard) + "m_messg"));
    // The two waits enclose the 2 s delay: still open after 1.8 s, closed after 2.2 s.
    Seconds(1.8f);
    EXPECT_TRUE(Showing(kGift));
    Seconds(0.4f);
    EXPECT_FALSE(Showing(kGift)) << "the confirmation closes the panel after 2 s";
}

// ---- the first-login gift --------------------------------------------------------------------------

TEST_F(BowGifts, TheFirstLoginGiftCanBeClaimedOnlyADayAfterTheFirstLaunch) {
    // 23 of the 24 hours have passed, which leaves exactly the one hour shown in the countdown.
    Clock::Advance(23 * 3600);
    Step();
    UIGotBowPanel* panel = UIGotBowPanel::GetOrCreate();
    ASSERT_TRUE(panel);
    panel->OpenGotBowPanel(GotBowType::GotBow2);
    Seconds(0.6f);
    EXPECT_EQ(Text(gift().m_Title), BowName(2));
    EXPECT_EQ(Text(gift().m_butText), "CLAIM");
    EXPECT_EQ(Text(gift().m_bow2Test), "Claim for free in 01:00:00");
    EXPECT_FALSE(gift().m_butEquip->interactable);
    Click(std::string(kCard) + "m_butEquip");
    // The click is stopped by the disabled button. Calling the handler directly shows that it
    // refuses the claim on its own too.
    gift().OnEquip(nullptr);  // checks the countdown again
    // A reference and not a copy, so the count after the claim sees the list as it is then.
    const auto& owned = save().playerData.UnlockEquipmentList;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 2), 0);
    EXPECT_FALSE(save().IsPassRaward);

    Clock::Advance(1800);
    Step();
    EXPECT_EQ(Text(gift().m_bow2Test), "Claim for free in 00:30:00");
    // The second half hour brings the countdown to exactly zero, the first moment at which the
    // gift may be claimed.
    Clock::Advance(1800);
    Step(2);
    EXPECT_EQ(Text(gift().m_bow2Test), "Claim for free in 00:00:00");
    EXPECT_TRUE(gift().m_butEquip->interactable);
    Click(std::string(kCard) + "m_butEquip");
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 2), 1);
    EXPECT_TRUE(save().IsPassRaward);
    EXPECT_EQ(PreferenceStore::Current().GetString("IsPassRaward"), "true");
    EXPECT_EQ(save().playerData.NowChooseBow, 1) << "claimed, not put in use";
    EXPECT_FALSE(Showing(kGift));
}

TEST_F(BowGifts, TheFirstLoginGiftsCloseButtonKeepsItForLater) {
    UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::GotBow2);
    Seconds(0.6f);
    Click(std::string(kCard) + "m_butClose");
    EXPECT_FALSE(Showing(kGift));
    // Closing must not use up the gift, so the claimed flag stays false.
    EXPECT_FALSE(save().IsPassRaward);
}

// ---- the unlock notice ------------------------------------------------------------------------------

TEST_F(BowGifts, TheUnlockNoticeShowsOnceForEachOfItsStages) {
    const std::vector<int>& stages = ConfigureManager::Current().UnLockStageList;
    // The first two entries are used below, so a shorter list has to stop the test here.
    ASSERT_GE(stages.size(), 2u);
    Win(stages[0]);
    ASSERT_TRUE(Showing(kNotice));
    Seconds(0.6f);
    EXPECT_TRUE(Tappable(std::string(kNotice) + "/m_effect/Img_Card/m_butGo"));
    Click(std::string(kNotice) + "/m_effect/Img_Card/m_butColse");
    EXPECT_FALSE(Showing(kNotice));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效3));

    Win(stages[0]);
    EXPECT_FALSE(Showing(kNotice)) << "a second win of the stage";
    // Relies on stage 2 not being in the configured list of notice stages.
    Win(2);
    EXPECT_FALSE(Showing(kNotice)) << "a stage without a notice";

    // Leaves the result by Next this time, so the notice is shown to follow either way out.
    Win(stages[1], "BtnSP_Next");
    ASSERT_TRUE(Showing(kNotice));
    Seconds(0.6f);
    Click(std::string(kNotice) + "/m_effect/Img_Card/m_butGo");
    EXPECT_FALSE(Showing(kNotice));
    // GO depends on the main menu being there. The log line would tell that it was missing, which
    // the closed notice alone would not show.
    EXPECT_FALSE(Logged("UIUnLockPanel: there is no main menu")) << "GO presses the main menu's locker button";
}

}  // namespace
}  // namespace qf::test
