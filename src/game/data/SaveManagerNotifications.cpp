// The reminders scheduled on the first launch, and the weekday arithmetic behind them.
#include "engine/core/Random.h"
#include "engine/services/Notifications.h"
#include "game/data/SaveManager.h"

namespace qf {

namespace {
constexpr int64_t kWeek = 604800;
constexpr const char* kTitle = "Quiverfall";
constexpr const char* kWeeklyTexts[] = {
    "The batteries have been full charged, Let’s start！",
    "Just need 1 more day for the valuable gift pack!",
    "Hi, this is your gem gift, please check it!",
    "The real archery simulation game is challenging you.",
    "Gain more score points and compete against all your friends.",
};

// The delay is turned into an absolute time from now, in seconds. A repeat of 0 is passed for the
// one-time reminders and kWeek for the weekly ones.
LocalNotification Reminder(int id, const DateTime& now, int64_t delay, int64_t repeat, const char* text) {
    LocalNotification n;
    n.id = id;
    n.title = kTitle;
    n.text = text;
    n.channelId = "default_channel";
    n.smallIcon = "icon_small";
    n.fireTime = now.AddSeconds(delay);
    n.repeatSeconds = repeat;
    return n;
}
}  // namespace

// Gives the seconds from _now to the next 09:00 on weekday _w, counted 1 to 7, with day 0 taken as
// 7. On day 3 at 10:00 with _w 2, days is 2 + 7 - 3 = 6 and the result 518400 - 3600 = 514800. On
// the same weekday, from 09:00 on, it is next week's.
int64_t SaveManager::GetSubSpan(DateTime _now, int _w) const {
    const int d = _now.dayOfWeek() == 0 ? 7 : _now.dayOfWeek();
    int days = 0;
    if (_w < d) days = _w + 7 - d;
    else if (_w > d) days = _w - d;
    else days = _now.hour() < 9 ? 0 : 7;
    const DateTime target = _now.Date().AddDays(days).AddSeconds(9 * 3600);
    return ElapsedSeconds(_now, target);
}

void SaveManager::ScheduleFirstLaunchNotifications(const DateTime& now) {
    Notifications& notifications = Notifications::Current();
    NotificationChannel channel;
    channel.id = "default_channel";
    channel.name = kTitle;
    channel.description = kTitle;
    channel.importance = NotificationImportance::High;
    channel.lights = true;
    channel.vibration = true;
    // The channel is registered before the reminders, which name it by the same id.
    notifications.RegisterChannel(channel);

    notifications.Schedule(Reminder(1, now, 7200, 0, "Someone has challenged you."));
    notifications.Schedule(Reminder(2, now, 86400, 0, "Get your legendary weapon to match your shooting level!"));
    notifications.Schedule(Reminder(3, now, 518400, 0, "The world championship is about to start!"));
    const int weekdays[] = {2, 4, 6, 7};
    // Ids 4 to 7 follow the three one-time reminders, so no id is used twice. The text is drawn
    // once per weekday, so each weekly repeat keeps it, and two weekdays may draw the same one.
    for (int i = 0; i < 4; ++i) {
        const char* text = kWeeklyTexts[Random::Range(0, 5)];
        notifications.Schedule(Reminder(4 + i, now, GetSubSpan(now, weekdays[i]), kWeek, text));
    }
}

}  // namespace qf
