#include "engine/services/NotificationsDesktop.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace qf {
namespace {
using Json = nlohmann::json;

// Children of notify-send that have not been reaped yet.
std::vector<pid_t>& PendingChildren() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinishedChildren() {
    auto& pids = PendingChildren();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
               pids.end());
}

int ImportanceToInt(NotificationImportance i) { return static_cast<int>(i); }
NotificationImportance ImportanceFromInt(int i) {
    return i <= 0 ? NotificationImportance::Low : i == 1 ? NotificationImportance::Default : NotificationImportance::High;
}
}  // namespace

NotificationsDesktop::NotificationsDesktop(const std::string& dataDirectory, Shower show)
    : path_(dataDirectory + "/notifications.json"), show_(show ? std::move(show) : Shower(&ShowWithNotifySend)) {
    Load();
}

NotificationsDesktop::~NotificationsDesktop() { ReapFinishedChildren(); }

void NotificationsDesktop::RegisterChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    Save();
}

void NotificationsDesktop::Schedule(const LocalNotification& notification) {
    scheduled_[notification.id] = notification;
    earliest_ = std::min(earliest_, notification.fireTime);
    Save();
}

void NotificationsDesktop::Cancel(int id) {
    if (scheduled_.erase(id)) Save();
}

void NotificationsDesktop::CancelAll() {
    scheduled_.clear();
    Save();
}

void NotificationsDesktop::Poll(const DateTime& now) {
    ReapFinishedChildren();
    if (now < earliest_) return;
    earliest_ = DateTime{INT64_MAX};
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        LocalNotification& n = it->second;
        if (n.fireTime <= now) {
            show_(n);
            if (n.repeatSeconds <= 0) {
                it = scheduled_.erase(it);
                continue;
            }
            // Shown once however many repeats were missed while the game was closed.
            const int64_t missed = (now.seconds - n.fireTime.seconds) / n.repeatSeconds + 1;
            n.fireTime = n.fireTime.AddSeconds(missed * n.repeatSeconds);
        }
        earliest_ = std::min(earliest_, n.fireTime);
        ++it;
    }
    Save();
}

void NotificationsDesktop::ShowWithNotifySend(const LocalNotification& n) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) {
        Log::Info("notification " + std::to_string(n.id) + " (no desktop notification service): " + n.text);
        return;
    }
    std::string app = "--app-name=" + n.title;
    std::vector<char*> argv = {const_cast<char*>("notify-send"), app.data(), const_cast<char*>(n.title.c_str()),
                               const_cast<char*>(n.text.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("notification " + std::to_string(n.id) + ": notify-send could not be started");
        return;
    }
    PendingChildren().push_back(pid);
}

void NotificationsDesktop::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no schedule yet
    const Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(path_ + ": not a notification schedule (JSON object); starting with an empty one");
        return;
    }
    if (auto ch = root.find("channels"); ch != root.end() && ch->is_array()) {
        for (const Json& c : *ch) {
            if (!c.is_object() || !c.value("id", Json()).is_string()) {
                Log::Error(path_ + ": /channels: a channel without an id is skipped");
                continue;
            }
            NotificationChannel channel;
            channel.id = c["id"].get<std::string>();
            channel.name = c.value("name", "");
            channel.description = c.value("description", "");
            channel.importance = ImportanceFromInt(c.value("importance", 1));
            channel.lights = c.value("lights", false);
            channel.vibration = c.value("vibration", false);
            channels_[channel.id] = channel;
        }
    }
    if (auto list = root.find("notifications"); list != root.end() && list->is_array()) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string where = path_ + ": /notifications/" + std::to_string(i);
            if (!j.is_object() || !j.value("id", Json()).is_number_integer() ||
                !j.value("fireTime", Json()).is_string()) {
                Log::Error(where + ": needs an integer id and a fireTime text; skipped");
                continue;
            }
            const auto fire = DateTime::Parse(j["fireTime"].get<std::string>());
            if (!fire) {
                Log::Error(where + ": fireTime is not \"yyyy-MM-dd HH:mm:ss\"; skipped");
                continue;
            }
            LocalNotification n;
            n.id = j["id"].get<int>();
            n.title = j.value("title", "");
            n.text = j.value("text", "");
            n.channelId = j.value("channel", "");
            n.smallIcon = j.value("smallIcon", "");
            n.fireTime = *fire;
            n.repeatSeconds = j.value("repeatSeconds", int64_t{0});
            scheduled_[n.id] = n;
            earliest_ = std::min(earliest_, n.fireTime);
        }
    }
}

void NotificationsDesktop::Save() const {
    Json channels = Json::array();
    for (const auto& [id, c] : channels_)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                            {"importance", ImportanceToInt(c.importance)}, {"lights", c.lights},
                            {"vibration", c.vibration}});
    Json list = Json::array();
    for (const auto& [id, n] : scheduled_)
        list.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"channel", n.channelId},
                        {"smallIcon", n.smallIcon}, {"fireTime", n.fireTime.ToString()},
                        {"repeatSeconds", n.repeatSeconds}});
    const Json root = {{"channels", channels}, {"notifications", list}};
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("notifications: cannot write " + tmp);
            return;
        }
        out << root.dump(1, '\t', false, Json::error_handler_t::replace) << '\n';
        if (!out) {
            Log::Error("notifications: cannot write " + tmp);
            return;
        }
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) Log::Error("notifications: cannot replace " + path_);
}

}  // namespace qf
