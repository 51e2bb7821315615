// The duel against the AI archer, played in the game scene from the main menu's Duel button: what
// it costs and says before it starts, each fighter's arrows scoring for that fighter only, the end
// by arrows and by the clock, the winner's coins, the fade back to the menu, and that no duel score
// reaches the stage rules or the saved stage results.
#include "DuelWorld.h"
#include "engine/services/PreferenceStore.h"
#include "game/match/UIPVEFightPanel.h"

namespace qf::test {
namespace {

class Duel : public DuelWorld {};

TEST_F(Duel, TheOfferSaysTheCostAndCancelSpendsNothing) {
    const int energy = save().playerData.NowHP();
    ASSERT_TRUE(Offer());
    const std::string offer = OfferText();
    EXPECT_NE(offer.find("Entry: 1 energy."), std::string::npos) << offer;
    EXPECT_NE(offer.find("5 arrows each, 60 seconds."), std::string::npos) << offer;
    EXPECT_NE(offer.find("Win 300 coins, draw 100."), std::string::npos) << offer;
    EXPECT_EQ(save().playerData.NowHP(), energy) << "nothing is spent by the offer";
    ASSERT_TRUE(Click(kCancel));
    Step();
    EXPECT_EQ(save().playerData.NowHP(), energy);
    EXPECT_NE(gm().gameType, GameType::PVP);
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));

    ASSERT_TRUE(Offer());
    ASSERT_TRUE(Click(kStart));
    Step();
    EXPECT_EQ(save().playerData.NowHP(), energy - 1);
    EXPECT_EQ(gm().gameType, GameType::PVP);
    EXPECT_TRUE(Showing("UIManager/UIPVPFightPanel"));
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_EQ(you().Arrow, 5);
    EXPECT_EQ(rival().Arrow, 5);
    EXPECT_EQ(rival().Name, "Robin");
}

TEST_F(Duel, WithTooLittleEnergyTheBoxSaysSoAndNoDuelStarts) {
    WriteSettings(R"({"entryEnergy": 3})");
    save().playerData.NowHP(2 - save().playerData.NowHP());
    ASSERT_TRUE(Offer());
    EXPECT_EQ(OfferText(), "Not enough energy!\nA duel costs 3 energy points.");
    EXPECT_FALSE(Showing(kCancel));
    ASSERT_TRUE(Click(kStart));  // OK
    Step();
    EXPECT_EQ(save().playerData.NowHP(), 2);
    EXPECT_NE(gm().gameType, GameType::PVP);

    // The one-button box leaves the next two-button box whole: START and CANCEL in their places.
    WriteSettings(R"({"entryEnergy": 1})");
    ASSERT_TRUE(Offer());
    EXPECT_TRUE(Tappable(kStart));
    EXPECT_TRUE(Tappable(kCancel));
    ASSERT_TRUE(Click(kCancel));
    EXPECT_EQ(save().playerData.NowHP(), 2);
}

// Five scripted player shots at the back board's gold and a quick, true AI: the duel ends when the
// second fighter's last arrow is scored, before the clock; the winner is paid and the screen fades
// back to the main menu.
TEST_F(Duel, ADuelEndsWhenBothFightersAreOutOfArrows) {
    WriteSettings(R"({"aiPauseMin": 1, "aiPauseMax": 2, "aiAimError": 0})");
    const int coins = save().playerData.PlayerMoney;
    ASSERT_TRUE(StartDuel());
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        ASSERT_TRUE(PlayerShot("World/TargetParent/Target_6/10"));
        EXPECT_EQ(you().NowScore, 10);
        if (shot < 4) {
            EXPECT_TRUE(rig().gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(you().AllScore, 50);
    EXPECT_EQ(you().Arrow, 0);
    EXPECT_FALSE(rig().gameObject()->activeSelf()) << "out of arrows: the rig is put away";
    ASSERT_TRUE(UntilFinished(50.0f));
    EXPECT_GT(duel()->GameTime, 0.0f) << "ended by arrows, not by the clock";
    EXPECT_EQ(rival().Arrow, 0);
    EXPECT_FALSE(gm().OnceGameStart);

    const bool won = you().AllScore > rival().AllScore, draw = you().AllScore == rival().AllScore;
    EXPECT_EQ(TextOf(Panel("Ga_Result/Img_ResultBG/Txt_ResultTitle")),
              won ? "YOU WIN!" : draw ? "DRAW" : "YOU LOSE");
    EXPECT_EQ(TextOf(Panel("Ga_Result/Img_ResultBG/Txt_ResultScore")),
              std::to_string(you().AllScore) + " : " + std::to_string(rival().AllScore));
    EXPECT_EQ(save().playerData.PlayerMoney, coins + (won ? 300 : draw ? 100 : 0));
    EXPECT_TRUE(Showing(Panel("Ga_Result")));

    Seconds(3.2f);  // 2 s, then the 1 s fade to black
    EXPECT_FALSE(Showing("UIManager/UIPVPFightPanel"));
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));
    Seconds(2.2f);  // and back to clear
    EXPECT_FALSE(Showing("UIManager/WhitePanel"));
    EXPECT_TRUE(Tappable(kDuelButton)) << "a second duel can be started";
}

// A slow AI and one player shot: the clock runs out with arrows left on both sides; scores that
// arrive after the end change nothing.
TEST_F(Duel, ADuelEndsWhenTheClockRunsOut) {
    WriteSettings(R"({"aiPauseMin": 20, "aiPauseMax": 21, "aiAimError": 0})");
    ASSERT_TRUE(StartDuel());
    ASSERT_TRUE(PlayerShot("World/TargetParent/Target_6/10"));
    ASSERT_TRUE(UntilFinished(60.0f));
    EXPECT_LE(duel()->GameTime, 0.0f);
    EXPECT_EQ(TextOf(Panel("Ga_Clock/Txt_Time")), "0");
    EXPECT_EQ(you().Arrow, 4);
    EXPECT_EQ(rival().Arrow, 3) << "two AI shots in the 60 s: one after 20 s and its flight, and one more";
    const int yours = you().AllScore, theirs = rival().AllScore;
    duel()->GetScoreByPlayer1(10);
    duel()->GetScoreByPlayer2(10);
    EXPECT_EQ(you().AllScore, yours);
    EXPECT_EQ(rival().AllScore, theirs);
    EXPECT_EQ(you().Arrow, 4);
}

// A stage played first leaves its HUD behind: in the duel the player's arrow scores for fighter 1
// and the AI's for fighter 2, and neither reaches the stage's points, arrows or saved results.
TEST_F(Duel, EachFightersArrowsScoreForThatFighterOnly) {
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    PassReadyGo();
    UIPVEFightPanel* pve = panel();
    ASSERT_NE(pve, nullptr);
    const int points = pve->NowPoint, arrows = pve->NowArrows;
    const std::string results = PreferenceStore::Current().GetString("ChallengeMissionData", "<none>");
    const int lastStage = gm().LastStage;
    root().Ga_UIMainMenuPanel->SetActive(true);
    WriteSettings(R"({"aiPauseMin": 5, "aiPauseMax": 6, "aiAimError": 0})");
    ASSERT_TRUE(StartDuel());
    EXPECT_FALSE(Showing("UIManager/UIPVEFightPanel"));

    ASSERT_TRUE(PlayerShot("World/TargetParent/Target_6/10"));
    EXPECT_EQ(you().AllScore, 10);
    EXPECT_EQ(you().Arrow, 4);
    EXPECT_EQ(rival().Arrow, 5) << "the player's arrow is not the AI's";
    ASSERT_TRUE(StepUntil([&] { return rival().Arrow == 4; }, 900));
    EXPECT_TRUE(Logged("AI arrow scored " + std::to_string(rival().NowScore)));
    EXPECT_EQ(rival().AllScore, rival().NowScore);
    EXPECT_EQ(you().Arrow, 4) << "the AI's arrow is not the player's";

    ASSERT_TRUE(UntilFinished(60.0f));
    Seconds(5.5f);
    EXPECT_EQ(pve->NowPoint, points);
    EXPECT_EQ(pve->NowArrows, arrows);
    EXPECT_EQ(PreferenceStore::Current().GetString("ChallengeMissionData", "<none>"), results);
    EXPECT_TRUE(save().playerData.ChallengeMissionData.empty());
    EXPECT_EQ(gm().LastStage, lastStage);
}

// The field's three kinds fill the three slots, each once; a fourth kind finds no slot.
TEST_F(Duel, TheTargetKindsFillTheSlotsOnceEach) {
    ASSERT_TRUE(StartDuel());
    ASSERT_EQ(duel()->ImgTargetIcon.size(), 3u);
    auto slots = [&] {
        std::string shown;
        for (const auto& slot : duel()->ImgTargetIcon) {
            Transform* point = slot->transform()->Find("Txt_Point");
            shown += slot->gameObject()->name() + "=" + point->gameObject()->GetComponent<Text>()->text + " ";
        }
        return shown;
    };
    EXPECT_EQ(slots(), "Target_12=Point:6 Target_7=Point:10 Target_6=Point:10 ");
    duel()->CheckTargetName("Target_3", 5);
    duel()->CheckTargetName("Target_12", 9);
    EXPECT_EQ(slots(), "Target_12=Point:6 Target_7=Point:10 Target_6=Point:10 ");
    for (const auto& slot : duel()->ImgTargetIcon) EXPECT_EQ(slot->transform()->localScale().x, 1.0f);
}

// The button stands over the stage map and steps aside while the equipment locker fills the menu.
TEST_F(Duel, TheDuelButtonHidesWhileTheLockerShows) {
    EXPECT_TRUE(Tappable(kDuelButton));
    ASSERT_TRUE(Click("UIManager/UIMainMenuPanel/ImgBottom/Row/BtnEquipment"));
    Step(2);
    EXPECT_FALSE(Showing(kDuelButton));
    ASSERT_TRUE(Click("UIManager/UIMainMenuPanel/ImgBottom/Row/BtnGame"));
    Step(2);
    EXPECT_TRUE(Tappable(kDuelButton));
}

TEST(DuelRange, TheRangeShowsRoundedDownToTens) {
    const std::pair<int, int> cases[] = {{57, 50}, {0, 0}, {9, 0}, {60, 60}, {119, 110}};
    for (auto [range, shown] : cases) EXPECT_EQ(UIPVPFightPanel::RangeShown(range), shown) << range;
}

}  // namespace
}  // namespace qf::test
