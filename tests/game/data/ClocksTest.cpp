/*
 * Checks what passing time does to a player's profile: energy and spins recover, trial items run
 * out, gifts and claims return. A typical test prepares or launches a profile, moves Clock, runs
 * the game's checks through world.Seconds or world.Frame, and compares the fields in memory with
 * the stored keys. Moving Clock and running the game are separate steps, because Seconds runs the
 * once-a-second checks but leaves Clock where it is. Restart shows what was saved and what is
 * caught up at load.
 */
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/ProfileTime.h"
#include "game/data/SaveManager.h"
#include "game/match/MatchDataServices.h"
#include "game/runtime/ConfigureManager.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>
#include <limits>

namespace qf {
namespace {

// The game's answers, with the match running or not as the test says.
struct MatchSwitch : MatchDataServices {
    bool running = false;
    bool IsPveMatchRunning() override { return running; }
};

class Clocks : public ::testing::Test {
protected:
    // The callback reads hpMinutes when the game is configured, not here, so a test can still
    // change it before Launch.
    Clocks() : world(CurrentTestName()) {
        world.configure = [this](ConfigureManager& c) {
            c.Basic_HP = 5;
            c.HP_Recover_Time = hpMinutes;
            c.Basic_LuckCount = 3;
            c.Lcuk_Recover_Time = 30;
        };
        // Points at a member of this fixture, so the destructor takes it out again before match is
        // destroyed.
        DataServices::Install(&match);
    }
    ~Clocks() override { DataServices::Install(nullptr); }

    // Edits the saved profile while no game is running. The store opened here is released on
    // return, before the launch that reads the profile.
    template <class F>
    void Stored(F write) {
        auto store = PreferenceStore::Open(world.prefsPath());
        write(*store);
    }
    PreferenceStore& store() { return PreferenceStore::Current(); }
    PlayerData& player() { return world.save().playerData; }
    static std::string Ago(int seconds) { return DateTimeText(Clock::Now().AddSeconds(-seconds)); }

    int hpMinutes = 10;
    MatchSwitch match;
    GameDataWorld world;
};

TEST(CountdownText, MinutesAndHoursKeepTwoDigits) {
    EXPECT_EQ(MinutesSecondsText(9 * 60 + 5), "09:05");
    EXPECT_EQ(MinutesSecondsText(45), "00:45");
    EXPECT_EQ(MinutesSecondsText(0), "00:00");
    EXPECT_EQ(MinutesSecondsText(125 * 60), "125:00");
    EXPECT_EQ(HoursMinutesSecondsText(86399), "23:59:59");
    EXPECT_EQ(HoursMinutesSecondsText(3600 + 60 + 1), "01:01:01");
    EXPECT_EQ(HoursMinutesSecondsText(100 * 3600), "100:00:00");
}

// SameDay compares calendar dates, not distance: 23:59 and 00:00 of one date match although almost
// 24 hours apart, while 23:59 and the midnight one minute later do not.
TEST(ProfileDates, TheSameDayAndTheUnsetValue) {
    const DateTime late = DateTime::FromParts(2026, 3, 10, 23, 59, 0);
    EXPECT_TRUE(SameDay(late, DateTime::FromParts(2026, 3, 10, 0, 0, 0)));
    EXPECT_FALSE(SameDay(late, DateTime::FromParts(2026, 3, 11, 0, 0, 0)));
    EXPECT_FALSE(SameDay(kUnsetDateTime, late));
    EXPECT_EQ(kUnsetDateTime, DateTime::FromParts(1, 1, 1));
    EXPECT_EQ(ParseDateTimeText(DateTimeText(kUnsetDateTime)), kUnsetDateTime);
    EXPECT_EQ(ElapsedSeconds(late, late.AddSeconds(-90)), 90);
    EXPECT_EQ(ElapsedSeconds(late.AddSeconds(-90), late), 90);
}

// The saved profile has 2 of 5 points; load adds one per whole 10 minutes and moves the start by
// the time used up. For 25 minutes that is 2 + 2 = 4, a start 20 minutes later and 5 minutes to
// go. For 35 minutes it is three points, which fills the energy, so the 5 minutes left over are
// dropped and the start is cleared.
TEST_F(Clocks, EnergyRegainedWhileClosedIsCountedAtLoad) {
    struct Case {
        int startAgo;
        int hp;
        const char* text;
        int startMovesBy;  // -1: the recovery ended
    } cases[] = {
        {35 * 60, 5, "", -1},
        {25 * 60, 4, "05:00", 20 * 60},
        {9 * 60 + 55, 2, "00:05", 0},
        {10 * 60, 3, "", 10 * 60},  // the next interval starts this second
        {24 * 3600, 5, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAgo);
        const std::string start = Ago(c.startAgo);
        Stored([&](PreferenceStore& s) {
            s.SetInt("NowHP", 2);
            s.SetString("HPRecoveTime", start);
        });
        world.Launch();
        EXPECT_EQ(player().NowHP(), c.hp);
        EXPECT_EQ(world.save().GetStrTimeDValue(), c.text);
        EXPECT_EQ(store().GetInt("NowHP"), c.hp);
        if (c.startMovesBy < 0) {
            EXPECT_TRUE(player().StrHPRecoveTime.empty());
            EXPECT_TRUE(IsUnset(player().DateTimeHPRecoveTime));
            EXPECT_EQ(store().GetString("HPRecoveTime"), "");
        } else {
            const std::string moved = DateTimeText(ParseDateTimeText(start)->AddSeconds(c.startMovesBy));
            EXPECT_EQ(player().StrHPRecoveTime, moved);
            EXPECT_EQ(store().GetString("HPRecoveTime", start), moved);
        }
        world.Quit();
    }
}

TEST_F(Clocks, EnergyKeepsRecoveringAcrossARestart) {
    world.Launch();
    player().NowHP(-3);  // 2 of 5, recovery from now
    EXPECT_EQ(player().StrHPRecoveTime, DateTimeText(Clock::Now()));
    Clock::Advance(25 * 60);
    // The load uses up two whole intervals of the 25 minutes, so the recovery goes on with 5
    // minutes left, not a new 10.
    world.Restart();
    EXPECT_EQ(player().NowHP(), 4);
    EXPECT_EQ(world.save().GetStrTimeDValue(), "05:00");
    Clock::Advance(5 * 60);
    world.Seconds(1);
    EXPECT_EQ(player().NowHP(), 5);
    EXPECT_EQ(world.save().GetStrTimeDValue(), "");
    EXPECT_EQ(store().GetString("HPRecoveTime"), "");
}

TEST_F(Clocks, SpendingFromFullStartsOneRecovery) {
    world.Launch();
    const DateTime start = Clock::Now();
    player().NowHP(-1);
    EXPECT_EQ(player().DateTimeHPRecoveTime, start);
    EXPECT_EQ(store().GetString("HPRecoveTime"), DateTimeText(start));
    // 10:00 less these 2 seconds is 09:58; the second run by Seconds adds no clock time.
    Clock::Advance(2);
    world.Seconds(1);
    EXPECT_EQ(world.save().GetStrTimeDValue(), "09:58");
    // Spending again at 4 must keep the first start, or a player who keeps spending would push the
    // next point further away.
    player().NowHP(-1);
    EXPECT_EQ(player().DateTimeHPRecoveTime, start);
    EXPECT_EQ(player().NowHP(), 3);
}

// Gains are not cut at the full amount: 5 + 3 = 8. Spending one leaves 7, still above 5, so no
// start is set.
TEST_F(Clocks, EnergyAboveFullRunsNoRecovery) {
    world.Launch();
    player().NowHP(3);  // 8 of 5
    EXPECT_EQ(player().NowHP(), 8);
    player().NowHP(-1);
    EXPECT_EQ(player().NowHP(), 7);
    EXPECT_TRUE(player().StrHPRecoveTime.empty());
    world.Seconds(2);
    EXPECT_EQ(world.save().GetStrTimeDValue(), "");
}

// With an interval of 0 there are no intervals to count, so the check goes straight to full: 5 - 4
// = 1, then 5.
TEST_F(Clocks, AZeroMinuteRecoveryRefillsAtTheFirstCheck) {
    hpMinutes = 0;
    world.Launch();
    player().NowHP(-4);
    Clock::Advance(1);
    world.Seconds(1);
    EXPECT_EQ(player().NowHP(), 5);
    EXPECT_TRUE(player().StrHPRecoveTime.empty());
}

// The two counters treat a bad start by what is left. Energy 1 is below 5, so its recovery begins
// anew from now and that start is stored; 2 spins are above 0, so theirs is just cleared.
TEST_F(Clocks, AnUnreadableRecoveryStartRestartsTheRecovery) {
    Stored([](PreferenceStore& s) {
        s.SetInt("NowHP", 1);
        s.SetString("HPRecoveTime", "tea time");
        s.SetInt("NowLuckCount", 2);
        s.SetString("LuckRecoveTime", "soon");
    });
    LogCapture log;
    world.Launch();
    EXPECT_EQ(player().DateTimeHPRecoveTime, Clock::Now());
    EXPECT_EQ(store().GetString("HPRecoveTime"), DateTimeText(Clock::Now()));
    EXPECT_TRUE(player().StrLuckRecoveTime.empty());  // spins are left, so none recover
    EXPECT_TRUE(log.Contains("saved \"HPRecoveTime\"", LogLevel::Error));
    Clock::Advance(10 * 60);
    world.Seconds(1);
    EXPECT_EQ(player().NowHP(), 2);
}

// Counted up one point per interval from the smallest int, this profile took billions of steps to
// load; a negative amount reads as 0 and the old start refills it at once.
TEST_F(Clocks, ANegativeSavedEnergyReadsAsZero) {
    Stored([](PreferenceStore& s) {
        s.SetInt("NowHP", std::numeric_limits<int>::min());
        s.SetString("HPRecoveTime", "0002-01-01 00:00:00");
    });
    LogCapture log;
    world.Launch();
    EXPECT_TRUE(log.Contains("saved \"NowHP\": -2147483648 is below 0; read as 0", LogLevel::Error));
    EXPECT_EQ(player().NowHP(), 5);
    EXPECT_TRUE(player().StrHPRecoveTime.empty());
}

// Recovery starts when the last spin is used, and 30 minutes then bring back all 3, unlike energy,
// which returns point by point.
TEST_F(Clocks, SpinsComeBackAsOneBatch) {
    Stored([](PreferenceStore& s) { s.SetInt("NowLuckCount", 1); });
    world.Launch();
    player().NowLuckCount(-1);
    EXPECT_EQ(player().NowLuckCount(), 0);
    EXPECT_EQ(store().GetString("LuckRecoveTime"), DateTimeText(Clock::Now()));
    Clock::Advance(2);
    world.Seconds(1);
    EXPECT_EQ(world.save().GetStrLuckCDValue(), "29:58");

    Clock::Advance(30 * 60);
    world.Restart();  // spins catch up at the first check after start
    EXPECT_EQ(player().NowLuckCount(), 0);
    world.Seconds(1);
    EXPECT_EQ(player().NowLuckCount(), 3);
    EXPECT_EQ(world.save().GetStrLuckCDValue(), "");
    EXPECT_EQ(store().GetString("LuckRecoveTime"), "");
}

TEST_F(Clocks, GainingASpinCancelsTheRecovery) {
    Stored([](PreferenceStore& s) { s.SetInt("NowLuckCount", 1); });
    world.Launch();
    player().NowLuckCount(-1);
    Clock::Advance(60);
    player().NowLuckCount(1);  // the daily free spin
    EXPECT_TRUE(player().StrLuckRecoveTime.empty());
    // With "x" as the default, an empty result proves that the key is stored empty and not absent.
    EXPECT_EQ(store().GetString("LuckRecoveTime", "x"), "");
    Clock::Advance(60);
    player().NowLuckCount(-1);  // a new recovery from this moment
    EXPECT_EQ(player().DateTimeLuckRecoveTime, Clock::Now());
}

// The limit is one above the batch of 3, so 2 + 5 stops at 4. A gain that still leaves no spins,
// -2 + 1 = -1, has to leave a recovery running.
TEST_F(Clocks, SpinsNeverExceedOneMoreThanABatch) {
    struct Case { int have, add, result; } cases[] = {{2, 5, 4}, {3, 1, 4}, {4, 1, 4}, {0, 3, 3}, {-2, 1, -1}};
    world.Launch();
    for (const Case& c : cases) {
        player().nowLuckCount = c.have;
        player().NowLuckCount(c.add);
        EXPECT_EQ(player().NowLuckCount(), c.result) << c.have << " + " << c.add;
        EXPECT_EQ(store().GetInt("NowLuckCount"), c.result);
        EXPECT_EQ(player().StrLuckRecoveTime.empty(), c.result > 0);
    }
}

// A trial is paid in seconds of match play, not in clock time: Clock stands still here, and the
// checks run during a match take 1800 down to 1. The next one erases the entry and puts bow 1
// back.
TEST_F(Clocks, ATrialBowRunsOutAfterItsSecondsOfMatchPlay) {
    world.Launch();
    world.save().TimeEquipment(110, 1800);
    EXPECT_EQ(player().NowChooseBow, 110);
    EXPECT_EQ(store().GetString("timeEquipmentData"), "110:1800");
    world.Seconds(5);  // menus do not use it up
    EXPECT_EQ(player().TimeEquipmentData.at(110), 1800);

    match.running = true;
    world.Seconds(1);
    EXPECT_EQ(store().GetString("timeEquipmentData"), "110:1799");
    world.Seconds(1798);
    EXPECT_EQ(player().TimeEquipmentData.at(110), 1);
    EXPECT_EQ(player().NowChooseBow, 110);
    world.Seconds(1);
    EXPECT_TRUE(player().TimeEquipmentData.empty());
    EXPECT_EQ(player().NowChooseBow, 1);
    EXPECT_EQ(store().GetInt("NowChooseBow"), 1);
    EXPECT_EQ(store().GetString("timeEquipmentData", "x"), "");
    EXPECT_EQ(player().UnlockEquipmentList, (std::vector<int>{1, 1001, 2001}));  // never owned
}

TEST_F(Clocks, ATrialGrantedJustBeforeQuittingIsKept) {
    world.Launch();
    world.save().TimeEquipment(110, 1800);
    world.Restart();
    EXPECT_EQ(player().NowChooseBow, 110);
    EXPECT_EQ(player().TimeEquipmentData, (std::map<int, int>{{110, 1800}}));
}

// One check takes a second from each of the four entries. Three reach 0 and go, and bow 3 keeps 9
// - 1 = 8. Bow 7 runs out too, but it is not the chosen bow.
TEST_F(Clocks, ExpiredTrialItemsHandTheirSlotBack) {
    Stored([](PreferenceStore& s) {
        s.SetString("timeEquipmentData", "7:1_1004:1_2004:1_3:9");
        s.SetInt("NowChooseBow", 3);
        s.SetInt("NowChooseArrow", 1004);
        s.SetInt("NowChooseAim", 2004);
    });
    world.Launch();
    // match.running is false here and the seconds still drop, so the question whether a match runs
    // is not asked in this method.
    world.save().CheckTimeEquipment();
    EXPECT_EQ(player().NowChooseBow, 3);  // bow 3 still has time
    EXPECT_EQ(player().NowChooseArrow, 1001);
    EXPECT_EQ(player().NowChooseAim, 2001);
    EXPECT_EQ(store().GetString("timeEquipmentData"), "3:8");
}

TEST_F(Clocks, TheFirstLoginGiftCountsDownADay) {
    world.Launch();
    Clock::Advance(1);
    world.Frame();
    EXPECT_EQ(world.save().GetStrFristLoginValue(), "23:59:59");
    Clock::Advance(86399 - 3600);
    world.Frame();
    EXPECT_EQ(world.save().GetStrFristLoginValue(), "01:00:00");
    Clock::Advance(3600);
    world.Frame();
    EXPECT_EQ(world.save().GetStrFristLoginValue(), "");
    world.Restart();
    world.Frame();
    EXPECT_EQ(world.save().GetStrFristLoginValue(), "");
}

TEST_F(Clocks, ATakenFirstLoginGiftShowsNoCountdown) {
    world.Launch();
    world.save().SetFristLogin();
    Clock::Advance(5);
    world.Frame();
    EXPECT_EQ(world.save().GetStrFristLoginValue(), "");
}

// The gift goes by the date, not by 24 hours: taken at 23:59:00, it is still used up at 23:59:59
// and free a second later.
TEST_F(Clocks, TheDailyGiftComesBackAtMidnight) {
    Clock::Set(DateTime::FromParts(2026, 3, 10, 23, 59, 0));
    world.Launch();
    EXPECT_FALSE(SameDay(world.save().DateTime_NewDayGift, Clock::Now()));  // available on a fresh install
    world.save().SaveDateTime_NewDayGift();
    EXPECT_EQ(store().GetString("DateTime_NewDayGift"), "2026-03-10 23:59:00");
    Clock::Advance(59);
    world.Restart();
    EXPECT_TRUE(SameDay(world.save().DateTime_NewDayGift, Clock::Now()));
    Clock::Advance(1);  // 00:00 the next day
    EXPECT_FALSE(SameDay(world.save().DateTime_NewDayGift, Clock::Now()));
}

// This claim waits a full 86400 seconds from the moment it is taken, whatever the date. The value
// is worked out from Clock when asked, so the last Advance brings it to 0 without a frame.
TEST_F(Clocks, TheDailySupplyClaimComesBackADayLater) {
    world.Launch();
    EXPECT_EQ(player().GetSubActiveSecond(), 0);
    world.save().SaveDateTime_SubActiveRecoveTime();
    EXPECT_EQ(player().GetSubActiveSecond(), 86400);
    Clock::Advance(3600);
    world.Restart();
    EXPECT_EQ(player().GetSubActiveSecond(), 82800);
    Clock::Advance(82800);
    EXPECT_EQ(player().GetSubActiveSecond(), 0);
}

}  // namespace
}  // namespace qf
