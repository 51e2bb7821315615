/*
 * Checks that the desktop notification schedule is kept in a file, fires by the time the caller
 * hands to Poll, and survives damaged files entry by entry. Make builds notifications at offsets
 * from one fixed moment, so nothing here waits for real time to pass. The fixture gives a test its
 * own directory, and due notifications come back through a callback that collects them. Opening
 * another store on the same directory stands for a restart. The last test goes without the fixture
 * and calls the notify-send path directly.
 */
#include "engine/core/Log.h"
#include "engine/services/NotificationsDesktop.h"
#include "support/GameDataWorld.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The dates written out in the schedule files below fall on this same day, one to three hours
// later.
const DateTime kNow = DateTime::FromParts(2026, 3, 10, 12, 0, 0);

// Both delay and repeat are in seconds, delay counted from kNow; a repeat of 0 makes a one-shot,
// which leaves the schedule once shown.
LocalNotification Make(int id, int64_t delay, int64_t repeat = 0, std::string text = "hello") {
    LocalNotification n;
    n.id = id;
    n.title = "Quiverfall";
    n.text = std::move(text);
    n.channelId = "default_channel";
    n.smallIcon = "icon_small";
    n.fireTime = kNow.AddSeconds(delay);
    n.repeatSeconds = repeat;
    return n;
}

class DesktopNotifications : public ::testing::Test {
protected:
    DesktopNotifications() : dir(MakeTestDirectory(CurrentTestName())) {}
    // The callback captures the fixture, so notifications from all stores opened in one test land
    // in the same vector, also across a restart. A store must not outlive the fixture.
    NotificationsDesktop Open() {
        return NotificationsDesktop(dir, [this](const LocalNotification& n) { shown.push_back(n); });
    }
    std::string dir;
    std::vector<LocalNotification> shown;
};

TEST_F(DesktopNotifications, TheScheduleSurvivesAndDueOnesShowOnce) {
    {
        NotificationsDesktop n = Open();
        NotificationChannel channel{"default_channel", "Quiverfall", "Quiverfall", NotificationImportance::High, true,
                                    true};
        n.RegisterChannel(channel);
        n.Schedule(Make(1, 7200, 0, "Someone has challenged you."));
        n.Schedule(Make(4, 3600, 604800, "weekly"));
        n.Schedule(Make(9, 60));
        // Id 9 is due at 60 seconds, long before the poll at 3599, so an empty result proves the
        // cancel. Id 4 is still one second short.
        n.Cancel(9);
        n.Poll(kNow.AddSeconds(3599));
        EXPECT_TRUE(shown.empty());
    }
    NotificationsDesktop n = Open();  // the game was closed and started again
    ASSERT_EQ(n.scheduled().size(), 2u);
    EXPECT_EQ(n.channels().at("default_channel").importance, NotificationImportance::High);
    EXPECT_EQ(n.scheduled().at(1).text, "Someone has challenged you.");

    // Exactly the fire time of id 4: a notification is due at its time, not just after it.
    n.Poll(kNow.AddSeconds(3600));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "weekly");
    EXPECT_EQ(n.scheduled().at(4).fireTime, kNow.AddSeconds(3600 + 604800));

    // Three weeks closed: the weekly one shows once and moves past now; the one-shot goes away.
    n.Poll(kNow.AddSeconds(3 * 604800 + 100));
    // One from the earlier poll, plus the one-shot due at 7200, plus a single weekly one, though
    // two weekly times (608400 and 1213200) had passed by 1814500.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.scheduled().at(4).fireTime, kNow.AddSeconds(3600 + 3 * 604800));
    n.Poll(kNow.AddSeconds(3 * 604800 + 200));
    EXPECT_EQ(shown.size(), 3u);
    // The other store is still open here, so the moved time was written during Poll and does not
    // depend on closing.
    EXPECT_EQ(Open().scheduled().at(4).fireTime, kNow.AddSeconds(3600 + 3 * 604800));
}

TEST_F(DesktopNotifications, SchedulingAnIdAgainReplacesIt) {
    NotificationsDesktop n = Open();
    n.Schedule(Make(2, 100, 0, "first"));
    n.Schedule(Make(2, 50, 0, "second"));
    // Sixty seconds lies between the two delays: the replacement at 50 is due, while the first at
    // 100 would not be.
    n.Poll(kNow.AddSeconds(60));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "second");
    n.CancelAll();
    EXPECT_TRUE(Open().scheduled().empty());
}

TEST_F(DesktopNotifications, ABrokenScheduleFileStartsEmpty) {
    {
        // The inner scope closes the stream, so the text is flushed to disk before the store reads
        // it.
        std::ofstream out(dir + "/notifications.json");
        out << R"({"notifications": [{"id": 1, "fireTime": "whenever"}, {"id": 2, "fireTime": "2026-03-10 13:00:00",
                  "text": "kept"}, {"text": "no id"}]})";
    }
    LogCapture log;
    NotificationsDesktop n = Open();
    ASSERT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.scheduled().at(2).text, "kept");
    // Two bad entries, two errors: an unreadable date and a missing id. The good entry between
    // them still loads.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    {
        std::ofstream out(dir + "/notifications.json");
        out << "{ not json";
    }
    log.Clear();
    EXPECT_TRUE(Open().scheduled().empty());
    EXPECT_TRUE(log.Contains("not a notification schedule", LogLevel::Error));
}

TEST_F(DesktopNotifications, AFieldOfTheWrongKindKeepsItsDefaultAndTooLargeAnIdIsRefused) {
    {
        std::ofstream out(dir + "/notifications.json");
        // The id 4294967297 is 2^32 + 1; cut to 32 bits it would become 1 and collide with the
        // first entry.
        out << R"({"channels": [{"id": "default_channel", "name": 7, "importance": "high", "lights": true}],
                   "notifications": [
                     {"id": 1, "title": 5, "text": "kept", "fireTime": "2026-03-10 13:00:00"},
                     {"id": 4294967297, "title": "Quiverfall", "fireTime": "2026-03-10 13:00:00"},
                     {"id": 3, "text": ["not", "text"], "fireTime": "2026-03-10 14:00:00", "repeatSeconds": 9223372036854775807},
                     {"id": 5, "fireTime": "2026-03-10 15:00:00", "repeatSeconds": "weekly"}]})";
    }
    LogCapture log;
    NotificationsDesktop n = Open();
    ASSERT_EQ(n.scheduled().size(), 3u);
    EXPECT_EQ(n.scheduled().at(1).title, "");
    EXPECT_EQ(n.scheduled().at(1).text, "kept");
    EXPECT_EQ(n.scheduled().count(1), 1u);
    EXPECT_EQ(n.scheduled().at(3).text, "");
    // The file held the largest 64-bit value, which would overflow once added to a fire time. It
    // is refused, and the entry stays as a one-shot.
    EXPECT_EQ(n.scheduled().at(3).repeatSeconds, 0);
    EXPECT_EQ(n.scheduled().at(5).repeatSeconds, 0);
    EXPECT_EQ(n.channels().at("default_channel").name, "");
    EXPECT_EQ(n.channels().at("default_channel").importance, NotificationImportance::Default);
    EXPECT_TRUE(n.channels().at("default_channel").lights);
    EXPECT_TRUE(log.Contains("/notifications/0/title: expected a string; the default is kept", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/notifications/1/id: integer out of range", LogLevel::Error));
    // The same entry logs twice: the id is out of range, and a refused id then counts as absent.
    // Indexes in these paths start at 0.
    EXPECT_TRUE(log.Contains("/notifications/1: needs an integer id", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/notifications/2/repeatSeconds: 9223372036854775807 is not from 0 to", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/channels/0/importance: expected an integer", LogLevel::Error));

    // Showing them later, even at the end of the calendar, is plain arithmetic.
    n.Poll(DateTime::Latest());
    EXPECT_EQ(shown.size(), 3u);
}

TEST(NotifySend, WithoutADesktopSessionNothingIsStarted) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before unsetenv, which may invalidate the pointer from getenv; afterwards the pointer
    // serves just to tell whether the variable was set.
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    LogCapture log;
    NotificationsDesktop::ShowWithNotifySend(Make(1, 0, 0, "Someone has challenged you."));
    EXPECT_TRUE(log.Contains("no desktop notification service"));
    if (bus) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

}  // namespace
}  // namespace qf
