#pragma once
// The desktop notification back end. The schedule lives in notifications.json in the data
// directory, so it survives the game being closed; Poll shows what has come due since. Showing
// goes through `notify-send` when a desktop notification service is reachable (a D-Bus session
// bus); the process is started without waiting for it, so the main thread never blocks.
#include "engine/services/Notifications.h"
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class NotificationsDesktop : public Notifications {
public:
    using Shower = std::function<void(const LocalNotification&)>;

    // `show` replaces the notify-send launcher (tests).
    explicit NotificationsDesktop(const std::string& dataDirectory, Shower show = {});
    ~NotificationsDesktop() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void Poll(const DateTime& now) override;

    const std::string& path() const { return path_; }
    const std::map<int, LocalNotification>& scheduled() const { return scheduled_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

    // Replaces the schedule in memory with the one `text` holds (the file's form). Entries that
    // cannot be used are skipped and fields of the wrong kind keep their defaults, each with an
    // error line; malformed text gives an empty schedule.
    void LoadFrom(std::string_view text);

    // Starts notify-send for one notification when a session bus is available; never waits.
    static void ShowWithNotifySend(const LocalNotification& notification);

private:
    void Load();
    void Save() const;

    std::string path_;
    Shower show_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, LocalNotification> scheduled_;
    DateTime earliest_{INT64_MAX};  // cheap per-call test in Poll
};

}  // namespace qf
