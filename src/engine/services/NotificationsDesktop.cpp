/*
 * Keeps the notification schedule in memory, mirrors it to notifications.json and shows what is
 * due through a replaceable function, by default the notify-send program. The constructor loads
 * the file, changes write it out whole, and Poll shows due entries, then drops them or moves them
 * to their next time. earliest_ is a lower bound on the scheduled fire times that lets most polls
 * return at once, so code that adds or moves an entry must lower it to match. Started child
 * processes are collected by later polls and by the destructor.
 */
#include "engine/services/NotificationsDesktop.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace qf {
namespace {
using Json = nlohmann::json;

// Children of notify-send that have not been reaped yet.
std::vector<pid_t>& PendingChildren() {
    // Shared by the whole process, so children still running when one back end is destroyed can be
    // collected by the next.
    static std::vector<pid_t> pids;
    return pids;
}

// Does not block: waitpid returns 0 for a child still running, which stays listed. The pid of a
// finished child, or -1 on error, removes the entry. Without this, finished children would remain
// as zombies.
void ReapFinishedChildren() {
    auto& pids = PendingChildren();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
               pids.end());
}

int ImportanceToInt(NotificationImportance i) { return static_cast<int>(i); }
// Clamps numbers from the file: -5 becomes Low and 7 becomes High.
NotificationImportance ImportanceFromInt(int i) {
    return i <= 0 ? NotificationImportance::Low : i == 1 ? NotificationImportance::Default : NotificationImportance::High;
}

// A repeat longer than a year is no schedule the game makes; refusing it keeps the catch-up
// arithmetic of Poll far from overflowing.
constexpr int64_t kMaxRepeatSeconds = 366 * 86400;

// The saved forms of a channel and a notification (the keys Save writes).
struct SavedChannel {
    // Optional so that a missing or unreadable id can be told from a real value.
    std::optional<std::string> id;
    std::string name, description;
    int importance = 1;
    bool lights = false, vibration = false;
    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("description", description);
        v.Field("importance", importance);
        v.Field("lights", lights);
        v.Field("vibration", vibration);
    }
};

struct SavedNotification {
    // 0 is a valid id, so only an empty optional marks a missing one.
    std::optional<int> id;
    std::string title, text, channel, smallIcon;
    std::optional<std::string> fireTime;
    int64_t repeatSeconds = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("title", title);
        v.Field("text", text);
        v.Field("channel", channel);
        v.Field("smallIcon", smallIcon);
        v.Field("fireTime", fireTime);
        v.Field("repeatSeconds", repeatSeconds);
    }
};
}  // namespace

// An empty `show` selects notify-send. Load uses path_, so it has to run after the initialisers.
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
    // Only ever lowered here. Replacing an entry with a later one leaves the bound too early,
    // which costs one extra pass in Poll and shows nothing ahead of time.
    earliest_ = std::min(earliest_, notification.fireTime);
    Save();
}

void NotificationsDesktop::Cancel(int id) {
    // An unknown id leaves the file untouched. earliest_ is not raised; the next Poll that gets
    // past it works it out again.
    if (scheduled_.erase(id)) Save();
}

void NotificationsDesktop::CancelAll() {
    scheduled_.clear();
    Save();
}

void NotificationsDesktop::Poll(const DateTime& now) {
    ReapFinishedChildren();
    if (now < earliest_) return;
    // Starts from the largest time and is rebuilt from the entries that remain, so an empty
    // schedule makes later polls return early.
    earliest_ = DateTime{INT64_MAX};
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        LocalNotification& n = it->second;
        if (n.fireTime <= now) {
            // `n` refers into scheduled_ and is used again below, so the function called here must
            // not remove this entry.
            show_(n);
            if (n.repeatSeconds <= 0) {
                it = scheduled_.erase(it);
                continue;
            }
            // Shown once however many repeats were missed while the game was closed.
            const int64_t missed = (now.seconds - n.fireTime.seconds) / n.repeatSeconds + 1;
            // Moves to the first repeat after `now`, in step with the original time: with fireTime
            // 100, a repeat of 60 and now at 250, missed is 150 / 60 + 1 = 3 and the next time is
            // 280. A repeat due exactly at `now` counts as shown.
            n.fireTime = n.fireTime.AddSeconds(missed * n.repeatSeconds);
        }
        earliest_ = std::min(earliest_, n.fireTime);
        ++it;
    }
    // Saved after showing, so if the program dies in between, a notification may appear twice but
    // is not lost.
    Save();
}

void NotificationsDesktop::ShowWithNotifySend(const LocalNotification& n) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a session bus address the notification goes to the log, and no process is started.
    if (!bus || !*bus) {
        Log::Info("notification " + std::to_string(n.id) + " (no desktop notification service): " + n.text);
        return;
    }
    std::string app = "--app-name=" + n.title;
    // The array points into `app` and `n`, which outlive the spawn call, and must end with a null
    // pointer. No shell is involved, so title and text need no quoting.
    std::vector<char*> argv = {const_cast<char*>("notify-send"), app.data(), const_cast<char*>(n.title.c_str()),
                               const_cast<char*>(n.text.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno. Success means only that the child
    // was started; its exit status is not looked at.
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("notification " + std::to_string(n.id) + ": notify-send could not be started");
        return;
    }
    PendingChildren().push_back(pid);
}

void NotificationsDesktop::Load() {
    std::error_code ec;
    // A failed lookup also counts as no file, since the error code is not examined.
    if (!std::filesystem::exists(path_, ec)) return;  // no schedule yet
    std::string text, error;
    if (!JsonFile::ReadText(path_, text, error)) {
        Log::Error(error + "; starting with an empty notification schedule");
        return;
    }
    LoadFrom(text);
}

// Replaces the whole schedule. Everything is cleared first, so text that cannot be parsed leaves
// it empty, while a bad entry costs only itself.
void NotificationsDesktop::LoadFrom(std::string_view text) {
    channels_.clear();
    scheduled_.clear();
    earliest_ = DateTime{INT64_MAX};
    Json root;
    std::string error;
    if (!JsonFile::Parse(text, path_, root, error)) {
        Log::Error(error + "; not a notification schedule, starting with an empty one");
        return;
    }
    if (!root.is_object()) {
        Log::Error(path_ + ": not a notification schedule (JSON object); starting with an empty one");
        return;
    }
    NullFieldContext ctx;
    // Reads one entry: a field of the wrong kind keeps its default, with an error line.
    auto read = [&](const Json& j, auto& record, const std::string& where) {
        FieldVisitor reader = FieldVisitor::Reader(j, ctx, where);
        record.Reflect(reader);
        for (const std::string& e : reader.errors()) Log::Error(path_ + ": " + e + "; the default is kept");
    };
    if (auto list = root.find("channels"); list != root.end()) {
        if (!list->is_array()) Log::Error(path_ + ": /channels: expected a list; no channels read");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string where = "/channels/" + std::to_string(i);
            SavedChannel c;
            // An entry that is not an object leaves `c` at its defaults and is skipped below for
            // want of an id.
            if (j.is_object()) read(j, c, where);
            if (!c.id || c.id->empty()) {
                Log::Error(path_ + ": " + where + ": a channel without an id is skipped");
                continue;
            }
            // Of two channels with the same id, the later one wins.
            channels_[*c.id] = NotificationChannel{*c.id, c.name, c.description, ImportanceFromInt(c.importance),
                                                   c.lights, c.vibration};
        }
    }
    if (auto list = root.find("notifications"); list != root.end()) {
        if (!list->is_array()) Log::Error(path_ + ": /notifications: expected a list; no notifications read");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string where = "/notifications/" + std::to_string(i);
            SavedNotification n;
            if (j.is_object()) read(j, n, where);
            const std::optional<DateTime> fire = n.fireTime ? DateTime::Parse(*n.fireTime) : std::nullopt;
            if (!n.id || !fire) {
                Log::Error(path_ + ": " + where + ": needs an integer id and a fireTime \"yyyy-MM-dd HH:mm:ss\"; skipped");
                continue;
            }
            // Poll divides by this value only when it is positive. The limit is 366 * 86400 =
            // 31622400 seconds, so 31622401 is reported and the notification is shown once.
            if (n.repeatSeconds < 0 || n.repeatSeconds > kMaxRepeatSeconds) {
                Log::Error(path_ + ": " + where + "/repeatSeconds: " + std::to_string(n.repeatSeconds) +
                           " is not from 0 to " + std::to_string(kMaxRepeatSeconds) + "; shown once");
                n.repeatSeconds = 0;
            }
            LocalNotification out;
            out.id = *n.id;
            out.title = n.title;
            out.text = n.text;
            out.channelId = n.channel;
            out.smallIcon = n.smallIcon;
            out.fireTime = *fire;
            out.repeatSeconds = n.repeatSeconds;
            scheduled_[out.id] = out;
            // Keeps the bound right for the first Poll; times already past are shown then.
            earliest_ = std::min(earliest_, out.fireTime);
        }
    }
}

// Writes a temporary file beside the real one and renames it into place. The keys must match those
// in the Reflect methods, or a saved schedule would not load again.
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
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("notifications: cannot write " + tmp);
            return;
        }
        // Invalid UTF-8 in a title or text is replaced, where the default handler would throw.
        out << root.dump(1, '\t', false, Json::error_handler_t::replace) << '\n';
        if (!out) {
            Log::Error("notifications: cannot write " + tmp);
            return;
        }
    }
    // On POSIX systems rename replaces an existing file in one step, so a reader finds either the
    // old schedule or the new one.
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) Log::Error("notifications: cannot replace " + path_);
}

}  // namespace qf
