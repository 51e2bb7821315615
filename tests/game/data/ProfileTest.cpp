/*
 * Checks how the player's profile is loaded, changed and saved across launches. Tests write keys
 * into the stored profile, launch the game data on a fixed date, call SaveManager, and compare its
 * fields in memory with the stored text; a restart then shows what was really kept. Many of the
 * rules apply at load: defaults for absent keys, renumbering of old item IDs, skipping of
 * unreadable pieces and the day's sign-in state. The fake notifications keep their calls over
 * restarts, so a second first launch shows up as more calls.
 */
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include "support/GameDataWorld.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Leaves the configuration alone, unlike a fixture with amounts of its own, so tests read Basic_HP
// and the coin list from world.config() instead of naming numbers.
class Profile : public ::testing::Test {
protected:
    Profile() : world(CurrentTestName()) {}

    // Writes keys into the stored profile before a launch, as an earlier version of the game would.
    template <class F>
    void Stored(F write) {
        auto store = PreferenceStore::Open(world.prefsPath());
        write(*store);
    }
    PreferenceStore& store() { return PreferenceStore::Current(); }

    GameDataWorld world;  // Tuesday 2026-03-10 12:00:00
};

// Defaults come from reading absent keys and are not written back, which the HasKey checks at the
// end show. The first launch date is the exception, because it tells the next launch that it is
// not the first.
TEST_F(Profile, AFreshInstallStartsWithEveryDefault) {
    world.Launch();
    const SaveManager& s = world.save();
    const PlayerData& p = s.playerData;
    EXPECT_EQ(p.PlayerName, "PlayerName");
    EXPECT_EQ(p.PlayerMoney, 2000);
    EXPECT_EQ(p.PlayerDiamond, 0);
    EXPECT_EQ(p.Face, 1);
    EXPECT_EQ(p.NowHP(), world.config().Basic_HP);
    EXPECT_EQ(p.NowLuckCount(), world.config().Basic_LuckCount);
    EXPECT_EQ(p.NowChooseBow, 1);
    EXPECT_EQ(p.NowChooseArrow, 1001);
    EXPECT_EQ(p.NowChooseAim, 2001);
    EXPECT_EQ(p.UnlockEquipmentList, (std::vector<int>{1, 1001, 2001}));
    EXPECT_TRUE(p.TimeEquipmentData.empty());
    EXPECT_TRUE(p.ChallengeMissionData.empty());
    EXPECT_TRUE(p.StrHPRecoveTime.empty());
    EXPECT_TRUE(IsUnset(p.DateTimeHPRecoveTime));
    EXPECT_TRUE(p.StrLuckRecoveTime.empty());
    EXPECT_TRUE(s.Setting_Music);
    EXPECT_TRUE(s.Setting_Sound);
    EXPECT_FALSE(s.IsPassTutorial);
    EXPECT_FALSE(s.IsPassRaward);
    EXPECT_FALSE(p.IsSignIn);
    EXPECT_EQ(p.SignInDayCount, 0);
    EXPECT_LE(p.GetSubActiveSecond(), 0);  // the daily supply claim is available
    EXPECT_TRUE(IsUnset(s.DateTime_NewDayGift));
    EXPECT_TRUE(IsUnset(s.DateTime_NewDayLuck));
    EXPECT_EQ(s.NowSaveID, 1);
    EXPECT_TRUE(s.uid.empty());
    EXPECT_TRUE(s.debugProxyAddress.empty());
    // The first launch is stored; nothing else was written for the defaults.
    EXPECT_EQ(s.DateTime_FristLogin, Clock::Now());
    EXPECT_EQ(store().GetString("DateTime_FristLogin"), "2026-03-10 12:00:00");
    EXPECT_FALSE(store().HasKey("SaveID"));
    EXPECT_FALSE(store().HasKey("UnlockBowList"));
    EXPECT_FALSE(store().HasKey("PlayerMoney"));
}

TEST_F(Profile, TheFirstLaunchSchedulesSevenRemindersAndTheSecondNone) {
    // The weekly texts are drawn at random; the seed makes the draw repeatable, and the test still
    // accepts any of the five.
    Random::Seed(7);
    world.Launch();
    const NotificationsFake& n = world.notifications();
    ASSERT_EQ(n.channels.size(), 1u);
    EXPECT_EQ(n.channels[0].id, "default_channel");
    EXPECT_EQ(n.channels[0].name, "Quiverfall");
    EXPECT_EQ(n.channels[0].description, "Quiverfall");
    EXPECT_EQ(n.channels[0].importance, NotificationImportance::High);
    EXPECT_TRUE(n.channels[0].lights);
    EXPECT_TRUE(n.channels[0].vibration);
    ASSERT_EQ(n.scheduleCalls.size(), 7u);

    const DateTime now = Clock::Now();  // a Tuesday at 12:00
    // Delays count from Tuesday 12:00. The first three are single reminders after 2 hours, 1 day
    // and 6 days; the other four repeat after 604800 seconds, a week. Thursday 09:00 is two days
    // less three hours away: 172800 - 10800 = 162000. A null text means one from the weekly set.
    struct Expected { int id; int64_t delay, repeat; const char* text; } expected[] = {
        {1, 7200, 0, "Someone has challenged you."},
        {2, 86400, 0, "Get your legendary weapon to match your shooting level!"},
        {3, 518400, 0, "The world championship is about to start!"},
        {4, 7 * 86400 - 3 * 3600, 604800, nullptr},   // next Tuesday 09:00
        {5, 2 * 86400 - 3 * 3600, 604800, nullptr},   // Thursday 09:00
        {6, 4 * 86400 - 3 * 3600, 604800, nullptr},   // Saturday 09:00
        {7, 5 * 86400 - 3 * 3600, 604800, nullptr},   // Sunday 09:00
    };
    const std::set<std::string> weekly = {
        "The batteries have been full charged, Let’s start！", "Just need 1 more day for the valuable gift pack!",
        "Hi, this is your gem gift, please check it!", "The real archery simulation game is challenging you.",
        "Gain more score points and compete against all your friends."};
    for (size_t i = 0; i < 7; ++i) {
        const LocalNotification& got = n.scheduleCalls[i];
        SCOPED_TRACE(got.id);
        EXPECT_EQ(got.id, expected[i].id);
        EXPECT_EQ(got.title, "Quiverfall");
        EXPECT_EQ(got.channelId, "default_channel");
        EXPECT_EQ(got.smallIcon, "icon_small");
        EXPECT_EQ(got.fireTime.seconds - now.seconds, expected[i].delay);
        EXPECT_EQ(got.repeatSeconds, expected[i].repeat);
        if (expected[i].text) EXPECT_EQ(got.text, expected[i].text);
        else EXPECT_TRUE(weekly.count(got.text)) << got.text;
    }

    // The fake keeps its calls over the restart, so an unchanged 7 means that the second launch
    // scheduled nothing.
    world.Restart();
    EXPECT_EQ(n.scheduleCalls.size(), 7u);
    EXPECT_EQ(n.channels.size(), 1u);
    EXPECT_EQ(world.save().DateTime_FristLogin, now);
}

TEST_F(Profile, EverySetterWritesItsKeyAndSurvivesARestart) {
    world.Launch();
    SaveManager& s = world.save();
    s.SetPlayerName("Robin");
    s.SetPlayerMoney(4321);
    s.SetPlayerDiamond(17);
    s.SetPlayerFace(5);
    s.SetPlayerNowChooseBow(3);
    s.SetPlayerNowChooseArrow(1003);
    s.SetPlayerNowChooseAim(2002);
    s.SetSetting_Music(false);
    s.SetSetting_Sound(false);
    s.SetFristLogin();
    s.SaveUid("u-42");
    s.SaveSync("token");
    EXPECT_EQ(store().GetString("Setting_Music"), "false");
    EXPECT_EQ(store().GetString("IsPassRaward"), "true");
    EXPECT_EQ(store().GetInt("PlayerMoney"), 4321);

    // Started just before the restart, so the capture holds what the load logs about the stored
    // user ID.
    LogCapture log;
    world.Restart();
    const SaveManager& t = world.save();
    EXPECT_EQ(t.playerData.PlayerName, "Robin");
    EXPECT_EQ(t.playerData.PlayerMoney, 4321);
    EXPECT_EQ(t.playerData.PlayerDiamond, 17);
    EXPECT_EQ(t.playerData.Face, 5);
    EXPECT_EQ(t.playerData.NowChooseBow, 3);
    EXPECT_EQ(t.playerData.NowChooseArrow, 1003);
    EXPECT_EQ(t.playerData.NowChooseAim, 2002);
    EXPECT_FALSE(t.Setting_Music);
    EXPECT_FALSE(t.Setting_Sound);
    EXPECT_TRUE(t.IsPassRaward);
    EXPECT_EQ(t.uid, "u-42");
    EXPECT_EQ(t.sync, "token");
    // A user ID logs the player in: the log never shows it whole.
    EXPECT_TRUE(log.Contains("（旧）请求广告：uid****", LogLevel::Error));
    EXPECT_FALSE(log.Contains("u-42"));
}

// Just the exact lower-case text true counts. Music and sound are on when their key is absent, so
// an odd text does not fall back to the default but switches them off.
TEST_F(Profile, BoolTextsOtherThanTrueReadAsFalse) {
    Stored([](PreferenceStore& s) {
        s.SetString("Setting_Music", "True");
        s.SetString("Setting_Sound", "yes");
        s.SetString("IsPassTutorial", "true");
    });
    world.Launch();
    EXPECT_FALSE(world.save().Setting_Music);
    EXPECT_FALSE(world.save().Setting_Sound);
    EXPECT_TRUE(world.save().IsPassTutorial);
}

// A refused unlock writes nothing, not even the default list. The first new item writes the whole
// list, defaults first, then items in the order they were unlocked.
TEST_F(Profile, UnlockingAnOwnedItemChangesNothing) {
    world.Launch();
    SaveManager& s = world.save();
    EXPECT_FALSE(s.UnlockEquipment(1001));
    EXPECT_FALSE(store().HasKey("UnlockBowList"));
    EXPECT_TRUE(s.UnlockEquipment(5));
    EXPECT_TRUE(s.UnlockEquipment(1006));
    EXPECT_FALSE(s.UnlockEquipment(5));
    EXPECT_EQ(store().GetString("UnlockBowList"), "1_1001_2001_5_1006");
    EXPECT_EQ(s.playerData.UnlockEquipmentList, (std::vector<int>{1, 1001, 2001, 5, 1006}));
}

// The untouched starting list has nothing to renumber, so load must leave SaveID as it found it:
// absent in one round, 0 in the other.
TEST_F(Profile, TheDefaultOwnedListIsNeverRenumbered) {
    for (bool storeZero : {false, true}) {
        SCOPED_TRACE(storeZero);
        Stored([&](PreferenceStore& s) {
            s.DeleteAll();
            s.SetString("UnlockBowList", "1_1001_2001");
            if (storeZero) s.SetInt("SaveID", 0);
        });
        world.Launch();
        EXPECT_EQ(store().GetString("UnlockBowList"), "1_1001_2001");
        EXPECT_EQ(store().HasKey("SaveID"), storeZero);
        EXPECT_EQ(store().GetInt("SaveID", 0), 0);
        world.Quit();
    }
}

// Here item 12 carries the old ID 7, so the saved 7 becomes 12 and SaveID becomes 1. That mark
// stops a second pass: without it, the 7 put into the list later would turn into 12 as well.
TEST_F(Profile, AnOldOwnedListIsRenumberedOnce) {
    const std::string file = world.directory() + "/equipment.json";
    {
        // The block closes the stream, so the catalogue is complete on disk before the launch
        // reads it.
        std::ofstream out(file);
        out << R"({"equipment": [
            {"equipmentType": 1, "equipmentID": 1},
            {"equipmentType": 1, "equipmentID": 12, "equipmentOldID": 7},
            {"equipmentType": 2, "equipmentID": 1001},
            {"equipmentType": 3, "equipmentID": 2001}]})";
    }
    world.configureData = [&](DataManager& d) { d.EquipmentDataFile = file; };
    Stored([](PreferenceStore& s) { s.SetString("UnlockBowList", "1_1001_2001_7"); });
    LogCapture log;
    world.Launch();
    EXPECT_EQ(store().GetString("UnlockBowList"), "1_1001_2001_12");
    EXPECT_EQ(store().GetInt("SaveID", 0), 1);
    EXPECT_EQ(world.save().playerData.UnlockEquipmentList, (std::vector<int>{1, 1001, 2001, 12}));
    EXPECT_TRUE(log.Contains("原始unlockBoxList:1_1001_2001_7"));
    EXPECT_TRUE(log.Contains("新unlockBoxList:1_1001_2001_12"));

    // A list that again holds 7 is not renumbered a second time.
    store().SetString("UnlockBowList", "1_1001_2001_12_7");
    world.Restart();
    EXPECT_EQ(store().GetString("UnlockBowList"), "1_1001_2001_12_7");
    EXPECT_EQ(world.save().playerData.UnlockEquipmentList.back(), 7);
}

// With the real catalogue 101, 106, 201 and 203 turn into 1001, 1006, 2001 and 2003, while 1 and 5
// keep their numbers.
TEST_F(Profile, TheShippedCatalogueRenumbersOldArrowsAndScopesOnly) {
    Stored([](PreferenceStore& s) {
        s.SetString("UnlockBowList", "1_101_201_5_106_203");
        s.SetInt("NowChooseArrow", 106);
    });
    world.Launch();
    EXPECT_EQ(store().GetString("UnlockBowList"), "1_1001_2001_5_1006_2003");
    EXPECT_EQ(world.save().playerData.NowChooseArrow, 106);  // only the owned list is renumbered
}

// A fresh launch stores no SaveID, so the list built up here can still meet the renumbering at the
// next launch. None of these new IDs may be mistaken for an old one; bow 110 lies close to the old
// arrow 106.
TEST_F(Profile, ANewPlayersGrownListKeepsItsItemsThroughTheRenumbering) {
    world.Launch();
    for (int id : {2, 3, 5, 110, 1003, 1006, 2002, 2004}) world.save().UnlockEquipment(id);
    const std::string owned = store().GetString("UnlockBowList");
    world.Restart();
    EXPECT_EQ(store().GetString("UnlockBowList"), owned);
    EXPECT_EQ(store().GetInt("SaveID", 0), 1);
}

// A record is kept by mission number and stored by position: 3_2_3_1 is missions 1 to 4. A lower
// result is ignored and a higher one replaces the record. isFristMissionSuccess tells whether the
// last call recorded a mission for the first time, so raising mission 2 from 2 to 3 leaves it
// false.
TEST_F(Profile, MissionRecordsOnlyEverRise) {
    world.Launch();
    SaveManager& s = world.save();
    s.ChallengeMissionDataChange(1, 3);
    EXPECT_TRUE(s.isFristMissionSuccess);
    s.ChallengeMissionDataChange(2, 2);
    s.ChallengeMissionDataChange(3, 3);
    s.ChallengeMissionDataChange(4, 1);
    EXPECT_EQ(store().GetString("ChallengeMissionData"), "3_2_3_1");

    s.ChallengeMissionDataChange(3, 2);
    EXPECT_FALSE(s.isFristMissionSuccess);
    EXPECT_EQ(s.playerData.ChallengeMissionData.at(3), 3);
    EXPECT_EQ(store().GetString("ChallengeMissionData"), "3_2_3_1");
    s.ChallengeMissionDataChange(2, 3);
    EXPECT_FALSE(s.isFristMissionSuccess);
    EXPECT_EQ(store().GetString("ChallengeMissionData"), "3_3_3_1");

    world.Restart();
    EXPECT_EQ(world.save().playerData.ChallengeMissionData, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 1}}));
}

// The coins come on top of the starting 2000. The tutorial counts as mission 1 done with a result
// of 3, so it is also a first success.
TEST_F(Profile, PassingTheTutorialPaysStageOnesTopCoinsAndRecordsMissionOne) {
    world.Launch();
    SaveManager& s = world.save();
    s.PassTutorial();
    EXPECT_EQ(s.playerData.PlayerMoney, 2000 + static_cast<int>(world.config().StageCoinList[0].z));
    EXPECT_TRUE(s.IsPassTutorial);
    EXPECT_EQ(store().GetString("IsPassTutorial"), "true");
    EXPECT_EQ(s.playerData.ChallengeMissionData.at(1), 3);
    EXPECT_TRUE(s.isFristMissionSuccess);
}

// Load works out IsSignIn from the count and the date of the last sign-in. Seven taken means
// signed in whatever the date; below that, the whole date has to be today, so the same day of
// another year does not count and an unreadable date is treated as no sign-in.
TEST_F(Profile, SignInIsAvailableOncePerDayUntilSevenAreTaken) {
    struct Case {
        int count;
        const char* last;
        bool signedIn;
    } cases[] = {
        {2, "2026-03-09 18:30:00", false},  // yesterday
        {2, "2026-03-10 08:00:00", true},   // earlier today
        {0, "", false},
        {7, "2025-01-01 10:00:00", true},   // all seven taken
        {6, "2026-03-10 00:00:00", true},
        {3, "2025-03-10 10:00:00", false},  // same day of another year
        {3, "not a date", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.last);
        Stored([&](PreferenceStore& s) {
            s.SetInt("SignInDayCount", c.count);
            s.SetString("SignInDayDateTime", c.last);
        });
        world.Launch();
        EXPECT_EQ(world.save().playerData.IsSignIn, c.signedIn);
        world.Quit();
    }
}

TEST_F(Profile, SigningInCountsTheDay) {
    Stored([](PreferenceStore& s) {
        s.SetInt("SignInDayCount", 2);
        s.SetString("SignInDayDateTime", "2026-03-09 18:30:00");
    });
    world.Launch();
    world.save().SignIn();
    EXPECT_TRUE(world.save().playerData.IsSignIn);
    EXPECT_EQ(store().GetInt("SignInDayCount"), 3);
    EXPECT_EQ(store().GetString("SignInDayDateTime"), "2026-03-10 12:00:00");
    world.Restart();
    EXPECT_TRUE(world.save().playerData.IsSignIn);
    // From 12:00 this lands on 00:00 of the next date. Half a day is enough, because the date
    // decides and not a span of 24 hours.
    Clock::Advance(12 * 3600);  // next morning
    world.Restart();
    EXPECT_FALSE(world.save().playerData.IsSignIn);
}

// Weekdays run from 1 for Monday to 7 for Sunday. At exactly 09:00 the result is a full week,
// 604800, not 0, and at 10:00 it is an hour less, 601200. A weekday already past wraps into the
// next week, so Tuesday 08:00 to Monday is six days and one hour.
TEST_F(Profile, GetSubSpanCountsToTheNextNineOClockOfTheWeekday) {
    world.Launch();
    const SaveManager& s = world.save();
    const DateTime tuesday8 = DateTime::FromParts(2026, 3, 10, 8, 0, 0);
    struct Case {
        DateTime now;
        int weekday;
        int64_t seconds;
    } cases[] = {
        {tuesday8, 2, 3600},
        {DateTime::FromParts(2026, 3, 10, 10, 0, 0), 2, 601200},
        {DateTime::FromParts(2026, 3, 10, 9, 0, 0), 2, 604800},     // exactly nine: next week
        {DateTime::FromParts(2026, 3, 10, 8, 59, 59), 2, 1},
        {tuesday8, 4, 2 * 86400 + 3600},                            // Thursday
        {tuesday8, 1, 6 * 86400 + 3600},                            // Monday, already past
        {DateTime::FromParts(2026, 3, 15, 20, 0, 0), 7, 7 * 86400 - 11 * 3600},  // Sunday evening
        {DateTime::FromParts(2026, 3, 15, 20, 0, 0), 2, 2 * 86400 - 11 * 3600},  // Sunday to Tuesday
        {DateTime::FromParts(2026, 3, 16, 0, 0, 30), 1, 9 * 3600 - 30},          // Monday just after midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString() + " weekday " + std::to_string(c.weekday));
        EXPECT_EQ(s.GetSubSpan(c.now, c.weekday), c.seconds);
    }
}

TEST_F(Profile, F8ClearsTheStoredProfileForTheNextLaunch) {
    world.Launch();
    world.save().SetPlayerMoney(99);
    world.Frame();
    // The key has to be down while a frame runs, since the reset happens in that frame.
    Input::KeyDown(KeyCode::F8);
    world.Frame();
    Input::KeyUp(KeyCode::F8);
    EXPECT_FALSE(store().HasKey("PlayerMoney"));
    EXPECT_FALSE(store().HasKey("DateTime_FristLogin"));
    EXPECT_EQ(world.save().playerData.PlayerMoney, 99);  // memory keeps the profile until the next launch
    // Nothing writes the 99 in memory back on the way out, so the new launch finds no saved money
    // and starts from 2000.
    world.Restart();
    EXPECT_EQ(world.save().playerData.PlayerMoney, 2000);
    EXPECT_EQ(world.notifications().scheduleCalls.size(), 14u);  // it is a first launch again
}

// A bad piece costs just itself, not the rest of its key. In the mission list it still takes up
// its place: 3_?_2 gives missions 1 and 3, and mission 2 stays without a record. An unreadable
// gift date counts as unset, and a claim date in month 13 leaves the supply claim available.
TEST_F(Profile, MalformedSavedPiecesAreSkippedWithAnErrorLine) {
    Stored([](PreferenceStore& s) {
        s.SetString("UnlockBowList", "1_x_1001__2001");
        s.SetInt("SaveID", 1);
        s.SetString("timeEquipmentData", "3:abc_110:20_7");
        s.SetString("ChallengeMissionData", "3_?_2");
        s.SetString("DateTime_NewDayGift", "yesterday");
        s.SetString("DateTimeSubActiveRecoveTime", "2026-13-01 00:00:00");
    });
    LogCapture log;
    world.Launch();
    const PlayerData& p = world.save().playerData;
    EXPECT_EQ(p.UnlockEquipmentList, (std::vector<int>{1, 1001, 2001}));
    EXPECT_EQ(p.TimeEquipmentData, (std::map<int, int>{{110, 20}}));
    EXPECT_EQ(p.ChallengeMissionData, (std::map<int, int>{{1, 3}, {3, 2}}));
    EXPECT_TRUE(IsUnset(world.save().DateTime_NewDayGift));
    EXPECT_LE(p.GetSubActiveSecond(), 0);
    EXPECT_TRUE(log.Contains("saved \"UnlockBowList\": the piece \"x\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("saved \"timeEquipmentData\": the piece \"3:abc\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("saved \"DateTime_NewDayGift\"", LogLevel::Error));
}

TEST_F(Profile, OnActionReportsACustomEvent) {
    world.Launch();
    world.save().OnAction("Guide_pull");
    ASSERT_EQ(world.analytics().events.size(), 1u);
    EXPECT_EQ(world.analytics().events[0].name, "Guide_pull");
    EXPECT_FALSE(world.analytics().events[0].hasParameter);
}

// Reflect serves both ways: a Caller visitor runs the operation with the given name, and a Writer
// visitor puts the fields into JSON.
TEST_F(Profile, TheDriverSeesTheProfileAndCallsItsOperations) {
    world.Launch();
    SaveManager& s = world.save();
    NullFieldContext ctx;
    // Runs one operation by name. called() separates a name that Reflect does not offer from a
    // call that was found but failed, which ok() and errors() report.
    auto call = [&](const char* name, const Json& args) {
        FieldVisitor v = FieldVisitor::Caller(name, args, ctx);
        s.Reflect(v);
        EXPECT_TRUE(v.called()) << name;
        EXPECT_TRUE(v.ok()) << name << ": " << (v.ok() ? "" : v.errors().front());
        return v.result();
    };
    EXPECT_EQ(call("UnlockEquipment", Json::array({7})), true);
    EXPECT_EQ(call("UnlockEquipment", Json::array({7})), false);
    call("TimeEquipment", Json::array({110, 1800}));
    EXPECT_EQ(s.playerData.NowChooseBow, 110);
    EXPECT_EQ(call("GetSubSpan", Json::array({"2026-03-10 08:00:00", 2})), 3600);

    Json out;
    FieldVisitor writer = FieldVisitor::Writer(out, ctx);
    s.Reflect(writer);
    EXPECT_EQ(out["playerData"]["NowChooseBow"], 110);
    // JSON object keys are strings, so the item number 110 appears as text.
    EXPECT_EQ(out["playerData"]["TimeEquipmentData"]["110"], 1800);
    EXPECT_EQ(out["DateTime_FristLogin"], "2026-03-10 12:00:00");
    EXPECT_EQ(out["playerData"]["DateTimeHPRecoveTime"], "0001-01-01 00:00:00");
}

}  // namespace
}  // namespace qf
