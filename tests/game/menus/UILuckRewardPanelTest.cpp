// The luck wheel in the game scene: the weighted draw (a fixed seed and a tolerance), the free spin
// once per calendar day and the video spin, the payment at once (a quit during the spin keeps the
// prize), the spin along the authored curve onto the drawn sector, the spin count's countdown and
// the ticker.
#include "support/MatchUIWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/render/CurveAsset.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include <algorithm>
#include <cmath>
#include <regex>

namespace qf::test {
namespace {

using Prize = UILuckRewardPanel::LuckRewardType;

// Ends in a slash so that a part's name can be added directly. The uses wrap it in std::string,
// because two C strings cannot be joined with +.
constexpr const char* kBody = "UIManager/UILuckRewardPanel/m_effect/";

// Each set of weights starts from the same seed, so a failure repeats exactly. The first set adds
// up to 100: prize 5 must come in about 0.50 of the draws and prize 0 in 0.02. With the bow and
// arrow weights at 0 the sum is 95, and prize 5 rises to 50/95, about 0.526.
TEST(LuckWheelDraw, PrizesComeAsOftenAsTheyWeigh) {
    struct Case {
        std::vector<int> weights;
    } cases[] = {{{2, 10, 30, 3, 5, 50}}, {{0, 10, 30, 0, 5, 50}}, {{1, 1, 1, 1, 1, 1}}};
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        Random::Seed(20260310);
        std::vector<int> count(6, 0);
        for (int i = 0; i < kDraws; ++i) {
            const Prize p = UILuckRewardPanel::RandomByWeight(c.weights);
            // Checked before the cast, so that None is never used as an index into count.
            ASSERT_NE(p, Prize::None);
            ++count[static_cast<size_t>(p)];
        }
        int sum = 0;
        for (int w : c.weights) sum += w;
        // The enumerator's number is also its place in the weights, so count and weights are
        // compared at the same index.
        for (size_t i = 0; i < 6; ++i) {
            const double expected = double(c.weights[i]) / sum;
            EXPECT_NEAR(double(count[i]) / kDraws, expected, 0.012) << "prize " << i;
            // The tolerance alone would let a prize of weight 0 come up to 240 times in 20000
            // draws (0.012 * 20000), so zero is checked exactly.
            if (c.weights[i] == 0) { EXPECT_EQ(count[i], 0) << "prize " << i; }
        }
    }
    // With a sum of 0 there is nothing to draw from, and None is the answer.
    EXPECT_EQ(UILuckRewardPanel::RandomByWeight({0, 0, 0, 0, 0, 0}), Prize::None);
}

class LuckWheel : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        // The title screen is put away and one frame run, so each test starts with the title
        // hidden.
        root().GaGameTitle->SetActive(false);
        Step();
    }
    UILuckRewardPanel& Open() {
        UILuckRewardPanel* wheel = UILuckRewardPanel::GetOrCreate();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow.
        EXPECT_TRUE(wheel);
        wheel->OpenLuckRewardPanel();
        Seconds(0.6f);  // the body has popped in
        return *wheel;
    }
    // Reads _inst afresh at each call, so no test holds a reference to the panel across a scene
    // reload.
    UILuckRewardPanel& wheel() { return *UILuckRewardPanel::_inst; }
    int Spins() { return save().playerData.NowLuckCount(); }
    float WheelAngle() { return wheel().m_Rotate->transform()->localEulerAngles().z; }
    // Degrees from a to b, wrapped into (-180, 180].
    static float Apart(float a, float b) {
        // fmod keeps the sign of b - a and stays within one turn, so a single correction is
        // enough. From 10 to 350 the difference 340 becomes -20; from 240 to -3720 it is -3960,
        // eleven whole turns, which gives 0. This lets an angle read back within one turn be
        // compared with a target ten turns away.
        float d = std::fmod(b - a, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
    // The profile's coins, diamonds and owned items, to see what a spin paid.
    struct Wealth {
        // Held by value, the owned list included, so a snapshot taken before a spin does not
        // change when the spin pays.
        int coins, diamonds;
        std::vector<int> owned;
    };
    Wealth Now() {
        return {save().playerData.PlayerMoney, save().playerData.PlayerDiamond, save().playerData.UnlockEquipmentList};
    }
    static bool Owns(const Wealth& w, int id) { return std::find(w.owned.begin(), w.owned.end(), id) != w.owned.end(); }
    // `after` holds exactly what `prize` pays on top of `before`.
    static void ExpectPaid(Prize prize, const Wealth& before, const Wealth& after) {
        // Indexed by the prize's number: 2 pays 2000 coins, 5 pays 500, 1 pays one diamond and 4
        // pays two. Places 0 and 3 pay neither; they are the two whose weights drop to 0 for a
        // player who owns both items.
        const int coins[] = {0, 0, 2000, 0, 0, 500}, diamonds[] = {0, 1, 0, 0, 2, 0};
        const auto i = static_cast<size_t>(prize);
        // A negative value turns into a huge size_t, so this one comparison guards both ends of
        // the tables.
        ASSERT_LT(i, 6u);
        EXPECT_EQ(after.coins - before.coins, coins[i]);
        EXPECT_EQ(after.diamonds - before.diamonds, diamonds[i]);
        // The equality works both ways: the item must appear when it is the prize, must not appear
        // with another prize, and must stay if it was owned before.
        EXPECT_EQ(Owns(after, 5), Owns(before, 5) || prize == Prize::弓);
        EXPECT_EQ(Owns(after, 1006), Owns(before, 1006) || prize == Prize::箭);
    }
    // Stands for quitting and starting again within one test process. The old scene and its tweens
    // go first, so that nothing of the interrupted spin runs on into the new scene.
    void Relaunch() {
        SceneManager::Reset();
        Tweens::KillAll();
        // Opened anew from the same prefs.db before the scene loads, so the values it gives come
        // from the file and not from the old store object.
        PreferenceStore::SetCurrent(PreferenceStore::Open(directory + "/prefs.db"));
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
        Step();
        root().GaGameTitle->SetActive(false);
        Step();
    }
};

TEST_F(LuckWheel, TheFreeSpinComesOnceADayAndAddsItsSpinOnlyOnce) {
    const int batch = ConfigureManager::Current().Basic_LuckCount;
    // A new profile starts with a full batch, so the day's free spin shows up as one above it.
    ASSERT_EQ(Spins(), batch);
    Open();
    EXPECT_TRUE(Showing(std::string(kBody) + "m_ButSpin2"));
    EXPECT_FALSE(Showing(std::string(kBody) + "m_ButSpin1"));
    EXPECT_EQ(Spins(), batch + 1);
    EXPECT_EQ(wheel().m_countText->text, "Spins left: " + std::to_string(batch + 1));
    Click(std::string(kBody) + "m_ButClose");
    EXPECT_FALSE(Showing("UIManager/UILuckRewardPanel"));
    // Opening again on the same day, with the free spin unused, must not add a second one.
    Open();
    EXPECT_EQ(Spins(), batch + 1) << "capped at one more than a batch";

    Click(std::string(kBody) + "m_ButSpin2");
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));
    EXPECT_TRUE(wheel()._rotate);
    // The spin is taken off at the click, while the wheel has only begun to turn.
    EXPECT_EQ(Spins(), batch);
    EXPECT_TRUE(SameDay(save().DateTime_NewDayLuck, Clock::Now()));
    // The date must be in the preference store too, or a restart would give the free spin again.
    EXPECT_EQ(PreferenceStore::Current().GetString("DateTime_NewDayLuck"), Clock::Now().ToString());
    EXPECT_FALSE(Showing(std::string(kBody) + "m_ButSpin2"));
    // A spin lasts 10 s; the extra 0.1 s takes the test just past its end.
    Seconds(10.1f);
    EXPECT_FALSE(wheel()._rotate);
    EXPECT_TRUE(Showing(std::string(kBody) + "m_ButSpin1")) << "today's free spin is used";
    ASSERT_TRUE(Showing("UIManager/UIDoubleRewardPanel/This_Ga")) << "the prize on the reward panel";
    Click("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butOk");
    Click(std::string(kBody) + "m_ButClose");
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效3));

    Open();
    EXPECT_TRUE(Showing(std::string(kBody) + "m_ButSpin1"));
    EXPECT_FALSE(Showing(std::string(kBody) + "m_ButSpin2"));
    EXPECT_EQ(Spins(), batch);
    wheel().OnReceivel(nullptr);

    // A full 86400 s moves the clock to the next date whatever the hour was, and the free spin
    // goes by the date.
    Clock::Advance(86400);  // the next day
    Open();
    EXPECT_TRUE(Showing(std::string(kBody) + "m_ButSpin2"));
    EXPECT_EQ(Spins(), batch + 1);
}

TEST_F(LuckWheel, ANewDaysFreeSpinStopsTheCountdownAndSpendingItStartsANewOne) {
    // With an argument NowLuckCount adds to the count, so the negative of the present count
    // empties it.
    save().playerData.NowLuckCount(-Spins());
    ASSERT_EQ(Spins(), 0);
    Clock::Advance(600);
    Open();
    EXPECT_EQ(Spins(), 1);
    // An empty recovery time means no countdown is running, so the label reads SPIN instead of a
    // time.
    EXPECT_TRUE(save().playerData.StrLuckRecoveTime.empty());
    EXPECT_EQ(wheel().m_spinText->text, "SPIN");

    wheel().OnSpin(wheel().m_ButSpin2->gameObject());
    EXPECT_EQ(Spins(), 0);
    // Spending the last spin starts the recovery from this moment, not from the time when the
    // count was first emptied 600 s earlier.
    EXPECT_EQ(save().playerData.DateTimeLuckRecoveTime, Clock::Now());
    // The countdown follows the Clock, while Seconds runs frames for the label to refresh. The
    // expected text counts just the 2 s: a recovery of 30 minutes, say, would read 29:58.
    Clock::Advance(2);
    Seconds(1.2f);
    const int minutes = ConfigureManager::Current().Lcuk_Recover_Time;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:58", minutes - 1);
    EXPECT_EQ(wheel().m_spinText->text, expected);
    EXPECT_FALSE(wheel().m_ButSpin1->interactable);
    EXPECT_EQ(wheel().m_countText->text, "Spins left: 0");
}

TEST_F(LuckWheel, TheSpinIsPaidAtOnceSoQuittingDuringItKeepsThePrize) {
    Random::Seed(99);
    Open();
    const Wealth before = Now();
    const int spins = Spins();
    wheel().OnSpin(wheel().m_ButSpin2->gameObject());
    // The prize is already drawn when OnSpin returns; the turning that follows only shows it.
    const Prize prize = wheel()._currReward;
    ASSERT_NE(prize, Prize::None);
    ExpectPaid(prize, before, Now());  // before a single frame of the spin
    EXPECT_EQ(Spins(), spins - 1);

    // Half of the 10 s spin, so the relaunch falls in the middle of it.
    Seconds(5.0f);
    EXPECT_TRUE(wheel()._rotate);
    EXPECT_FALSE(Showing(std::string(kBody) + "m_ButClose")) << "no leaving during the spin";

    Relaunch();  // the game is quit during the spin
    ExpectPaid(prize, before, Now());
    EXPECT_EQ(Spins(), spins - 1);
    Open();
    EXPECT_TRUE(Showing(std::string(kBody) + "m_ButSpin1")) << "the day's free spin stays used";
}

TEST_F(LuckWheel, TheWheelTurnsAlongItsCurveAndStopsOnTheDrawnSector) {
    Open();
    ASSERT_TRUE(wheel().m_Curve) << "the authored spin curve";
    // The wheel's angle is the curve's value times _angleEnd. The curve must therefore begin at 0,
    // or the wheel would jump at the start, and end at 1, or it would stop beside the target.
    EXPECT_FLOAT_EQ(wheel().m_Curve->Evaluate(0), 0);
    EXPECT_FLOAT_EQ(wheel().m_Curve->Evaluate(1), 1);
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        // Gives back the spin that StartReward spends, so that no pass runs out.
        save().playerData.NowLuckCount(1);
        wheel().StartReward();
        const int a = static_cast<int>(wheel()._currReward);
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 6);
        // Ten clockwise turns and the sector's middle, give or take 25 degrees.
        EXPECT_GE(wheel()._angleEnd, -60 * a - 25 - 3600);
        // For a = 2 the middle is -120 - 3600 = -3720, and the stop lies from -3745 to -3696. A
        // sector reaches 30 degrees to each side, so the wheel stops at least 5 degrees from a
        // border.
        EXPECT_LE(wheel()._angleEnd, -60 * a + 24 - 3600);
        EXPECT_EQ(wheel()._angleEnd, std::round(wheel()._angleEnd));
        EXPECT_NEAR(Apart(wheel().m_Light->transform()->localEulerAngles().z, 60.0f * a), 0, 0.01f);
        // From the second pass on the light may still be blinking for the last prize, so a new
        // spin has to put it out.
        EXPECT_FALSE(wheel().m_Light->activeSelf());

        Seconds(5.0f);
        // Uses the panel's own elapsed time and not 5.0, so rounding in the frame steps does not
        // count as an error.
        const float halfway = wheel().m_Curve->Evaluate(wheel()._rotateCurT / 10.0f) * wheel()._angleEnd;
        EXPECT_NEAR(Apart(WheelAngle(), halfway), 0, 0.05f);
        EXPECT_TRUE(wheel()._rotate);
        Seconds(5.1f);
        EXPECT_FALSE(wheel()._rotate);
        EXPECT_NEAR(Apart(WheelAngle(), wheel()._angleEnd), 0, 0.01f);
        // The pointer stands over the drawn sector: its middle is within 25 degrees.
        EXPECT_LE(std::fabs(Apart(WheelAngle(), -60.0f * a)), 25.0f);
        EXPECT_TRUE(wheel()._OpenLight);
        EXPECT_TRUE(UIDoubleRewardPanel::_inst && UIDoubleRewardPanel::_inst->isShowing()) << "the prize shows";
        EXPECT_FALSE(UIDoubleRewardPanel::_inst->butDouble->gameObject()->activeSelf());
        // The light blinks on the prize: on and off by turns, about every half second.
        int toggles = 0;
        bool lit = wheel().m_Light->activeSelf();
        // 48 frames of 1/30 s make 1.6 s, room for about three changes half a second apart. Two
        // are accepted as well, because the interval is only roughly that long.
        for (int frame = 0; frame < 48; ++frame) {
            Step(1, 1.0f / 30.0f);
            if (wheel().m_Light->activeSelf() != lit) ++toggles;
            lit = wheel().m_Light->activeSelf();
        }
        EXPECT_GE(toggles, 2);
        EXPECT_LE(toggles, 3);
    }
}

TEST_F(LuckWheel, ThePlayerWhoOwnsTheBowAndTheArrowWinsOnlyCoinsAndDiamonds) {
    save().UnlockEquipment(5);
    save().UnlockEquipment(1006);
    Open();
    Random::Seed(5);
    for (int spin = 0; spin < 40; ++spin) {
        save().playerData.NowLuckCount(1);
        wheel().StartReward();
        EXPECT_NE(wheel()._currReward, Prize::弓);
        EXPECT_NE(wheel()._currReward, Prize::箭);
        // Lets the spin finish before the next one starts.
        Seconds(10.1f);
    }
    // The 40 draws alone prove little: with weights 2 and 3 out of 100 for the bow and the arrow,
    // they would miss both about 13 % of the time (0.95 to the 40th). The weights themselves are
    // therefore compared too.
    EXPECT_EQ(wheel()._Random, (std::vector<int>{0, 10, 30, 0, 5, 50}));
}

TEST_F(LuckWheel, AVideoSpinTurnsTheWheelOnlyOnceTheVideoIsWatched) {
    save().SaveDateTime_NewDayLuck();  // today's free spin is used
    Open();
    ASSERT_TRUE(Showing(std::string(kBody) + "m_ButSpin1"));
    const int spins = Spins();

    video().SetAvailable(false);
    Step();
    EXPECT_FALSE(wheel().m_ButSpin1->interactable);
    // Calls the handler past the disabled button: it must refuse by itself when there is no video.
    wheel().OnVideoSpin(nullptr);
    EXPECT_TRUE(video().shows().empty());

    video().SetAvailable(true);
    Step();
    ASSERT_TRUE(wheel().m_ButSpin1->interactable);
    Click(std::string(kBody) + "m_ButSpin1");
    ASSERT_EQ(video().shows().size(), 1u);
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::turntable_spin));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForLuckReward);
    video().Send(RewardedVideoEvent::Opened);
    // Closed comes without a reward before it, so the request must end unpaid. The three frames
    // after it would bring out a spin that started late.
    video().Send(RewardedVideoEvent::Closed);  // left before its end
    Step(3);
    EXPECT_FALSE(wheel()._rotate);
    EXPECT_EQ(Spins(), spins);

    const Wealth before = Now();
    Click(std::string(kBody) + "m_ButSpin1");
    WatchVideoToTheEnd();
    EXPECT_TRUE(wheel()._rotate);
    EXPECT_EQ(Spins(), spins - 1);
    ExpectPaid(wheel()._currReward, before, Now());
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::DownLoadSuc);
}

TEST_F(LuckWheel, WithoutASpinLeftTheWheelDoesNotTurnAndPaysNothing) {
    // Must come before Open: otherwise opening would add the day's free spin and the count would
    // be 1, not 0.
    save().SaveDateTime_NewDayLuck();
    save().playerData.NowLuckCount(-Spins());
    Open();
    const Wealth before = Now();
    wheel().StartReward();
    EXPECT_FALSE(wheel()._rotate);
    EXPECT_EQ(Spins(), 0);
    EXPECT_EQ(Now().coins, before.coins);
    EXPECT_EQ(Now().diamonds, before.diamonds);
    EXPECT_EQ(Now().owned, before.owned);
    EXPECT_TRUE(Logged("UILuckRewardPanel: no spin left"));
}

TEST_F(LuckWheel, TheTickerMakesUpAWinnerEveryTenToTwentySeconds) {
    Open();
    // Six digits, three literal asterisks, and one of two item names.
    const std::regex message(R"(\d{6}\*\*\* just got (Purple Commander|Green Pine))");
    // Frames of 0.1 s until the ticker's text changes; the seconds it took.
    auto untilNewMessage = [&](float limit) {
        // A copy, since the label's text is what changes. The limit ends the wait if no message
        // comes, and the upper bound below then fails instead of the test hanging.
        const std::string before = wheel().m_Messg->text;
        float waited = 0;
        while (wheel().m_Messg->text == before && waited < limit) {
            Step(1, 0.1f);
            waited += 0.1f;
        }
        return waited;
    };
    const float first = untilNewMessage(30);
    // The first message has its own shorter wait of 2 to 7 s. The 0.15 s on each side allows for
    // time being counted in steps of 0.1 s.
    EXPECT_GE(first, 2.0f - 0.15f);
    EXPECT_LE(first, 7.0f + 0.15f);
    ASSERT_TRUE(std::regex_match(wheel().m_Messg->text, message)) << wheel().m_Messg->text;
    Step(1, 0.1f);
    const float x = wheel().m_Messg->transform()->localPosition().x;
    EXPECT_LT(x, 490);
    EXPECT_GT(x, -800);
    // Messages are at least 10 s apart, so this one finishes its way before the next replaces it.
    Seconds(8.0f);  // it crosses the bar in 8 s
    EXPECT_NEAR(wheel().m_Messg->transform()->localPosition().x, -800, 0.5f);
    for (int k = 0; k < 2; ++k) {
        // The first pass adds the 8.1 s already run since the first message (one frame of 0.1 s
        // and the 8 s crossing). A further wait of 5 s thus counts as 13.1 s. The second pass
        // starts right at a change and needs nothing added.
        const float next = untilNewMessage(30) + (k == 0 ? 8.1f : 0.0f);
        EXPECT_GE(next, 10.0f - 0.15f);
        EXPECT_LE(next, 20.0f + 0.15f);
        EXPECT_TRUE(std::regex_match(wheel().m_Messg->text, message)) << wheel().m_Messg->text;
    }
}

}  // namespace
}  // namespace qf::test
