#pragma once
// A notification back end that only records what it is asked, for tests and headless runs.
#include "engine/services/Notifications.h"
#include <map>
#include <vector>

namespace qf {

class NotificationsFake : public Notifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Schedule(const LocalNotification& notification) override {
        scheduled[notification.id] = notification;
        scheduleCalls.push_back(notification);
    }
    void Cancel(int id) override { scheduled.erase(id); }
    void CancelAll() override { scheduled.clear(); }

    std::vector<NotificationChannel> channels;
    std::map<int, LocalNotification> scheduled;   // what is pending, by id
    std::vector<LocalNotification> scheduleCalls;  // every Schedule call in order
};

}  // namespace qf
