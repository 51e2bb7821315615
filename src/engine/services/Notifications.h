#pragma once
// Local notifications: one-shot and repeating notifications by id, shown by the device at their
// time even while the game is closed. The process-wide back end is Notifications::Current(): the
// desktop build installs NotificationsDesktop, tests and headless runs a NotificationsFake.
#include "engine/core/Clock.h"
#include <cstdint>
#include <memory>
#include <string>

namespace qf {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool lights = false;
    bool vibration = false;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string channelId;
    std::string smallIcon;
    DateTime fireTime;          // local wall time of the first showing
    int64_t repeatSeconds = 0;  // 0: shown once
};

class Notifications {
public:
    virtual ~Notifications() = default;

    // Channels are registered before the first notification that uses them.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Replaces a scheduled notification with the same id.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Shows what is due at `now`. The app calls it about once a second; a phone back end, whose
    // system shows notifications by itself, does nothing here.
    virtual void Poll(const DateTime& now) { (void)now; }

    // Never null: until a back end is installed, notifications are recorded in memory.
    static Notifications& Current();
    static void SetCurrent(std::unique_ptr<Notifications> notifications);
};

}  // namespace qf
