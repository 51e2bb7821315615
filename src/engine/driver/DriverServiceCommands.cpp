// Driver commands for the process around the game: prefs, clock, log, quit.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/services/PreferenceStore.h"
#include <limits>
#include <optional>

namespace qf {
namespace {

Json StoredValue(PreferenceStore& store, const std::string& key) {
    Json value;
    std::string error;
    if (!JsonFile::Parse(store.GetRaw(key), "stored value", value, error)) return nullptr;
    return value;
}

// After a change: an error when it did not reach the disk. The store keeps it in memory either
// way; one attempt is made at once, so that the answer tells how the file is now.
std::optional<Json> NotSaved(PreferenceStore& store, const std::string& what) {
    if (store.saveStatus().problem == PreferenceStore::SaveProblem::None || store.SaveNow()) return std::nullopt;
    return DriverReply::Error(what + " could not be saved (" + PreferenceStore::ProblemText(store.saveStatus().problem) +
                              "); it is kept in memory and saved as soon as the file takes it");
}

// {"key": K} reads; with "value" (an integer or a string) sets; with "delete": true deletes.
// {"deleteAll": true} empties the store. A change that cannot be saved answers an error.
Json Prefs(const Json& command, Driver&) {
    PreferenceStore& store = PreferenceStore::Current();
    if (auto all = command.find("deleteAll"); all != command.end()) {
        if (!all->is_boolean()) return DriverReply::Error("\"deleteAll\" must be true or false");
        if (all->get<bool>()) {
            store.DeleteAll();
            if (auto error = NotSaved(store, "the deletion of every key")) return *error;
        }
        return DriverReply::Ok();
    }
    auto key = command.find("key");
    if (key == command.end() || !key->is_string() || key->get<std::string>().empty())
        return DriverReply::Error("give the preference \"key\" (a string)");
    const std::string k = key->get<std::string>();
    bool changed = false;
    if (auto del = command.find("delete"); del != command.end()) {
        if (!del->is_boolean()) return DriverReply::Error("\"delete\" must be true or false");
        if (del->get<bool>()) {
            store.DeleteKey(k);
            changed = true;
        }
    }
    if (auto value = command.find("value"); value != command.end()) {
        if (value->is_number_integer()) {
            int v = 0;
            std::string error;
            if (!DriverArgs::Read(command, "value", v, error))
                return DriverReply::Error("an integer preference is a 32-bit integer");
            store.SetInt(k, v);
        } else if (value->is_string()) {
            store.SetString(k, value->get<std::string>());
        } else {
            return DriverReply::Error("a preference value is an integer or a string");
        }
        changed = true;
    }
    if (changed)
        if (auto error = NotSaved(store, "\"" + k + "\"")) return *error;
    return DriverReply::Ok({{"key", k}, {"value", StoredValue(store, k)}});
}

// {"now": "yyyy-MM-dd HH:mm:ss"} freezes the clock there, {"advance": S} moves it by whole
// seconds, {"release": true} returns to the system clock; every form answers the time.
Json ClockCommand(const Json& command, Driver&) {
    if (auto now = command.find("now"); now != command.end()) {
        if (!now->is_string()) return DriverReply::Error("\"now\" is a time \"yyyy-MM-dd HH:mm:ss\"");
        auto parsed = DateTime::Parse(now->get<std::string>());
        if (!parsed || !Clock::Set(*parsed))
            return DriverReply::Error("'" + now->get<std::string>() + "' is not a time yyyy-MM-dd HH:mm:ss of the years 1 to 9999");
    }
    if (auto advance = command.find("advance"); advance != command.end()) {
        int64_t seconds = 0;
        std::string error;
        if (!advance->is_number_integer() || !DriverArgs::Read(command, "advance", seconds, error))
            return DriverReply::Error("\"advance\" is a whole number of seconds");
        if (!Clock::Advance(seconds))
            return DriverReply::Error("advancing the clock by " + std::to_string(seconds) +
                                      " s would leave the years 1 to 9999; it stays at " + Clock::Now().ToString());
    }
    if (auto release = command.find("release"); release != command.end()) {
        if (!release->is_boolean()) return DriverReply::Error("\"release\" must be true or false");
        if (release->get<bool>()) Clock::Release();
    }
    return DriverReply::Ok({{"now", Clock::Now().ToString()}, {"fake", Clock::isFake()}});
}

Json LogCommand(const Json& command, Driver&) {
    uint64_t since = 0;
    std::string error;
    if ((command.contains("since") && !command["since"].is_number_integer()) ||
        !DriverArgs::Read(command, "since", since, error))
        return DriverReply::Error("\"since\" is a line index (an integer from 0)");
    Json lines = Json::array();
    for (const LogLine& l : Log::Since(since))
        lines.push_back({{"index", l.index}, {"level", Log::LevelName(l.level)}, {"text", l.text}});
    return DriverReply::Ok({{"lines", lines}, {"next", Log::NextIndex()}});
}

Json Quit(const Json&, Driver& driver) {
    driver.RequestQuit();
    return DriverReply::Ok();
}

}  // namespace

QF_DRIVER_COMMAND("prefs", Prefs);
QF_DRIVER_COMMAND("clock", ClockCommand);
QF_DRIVER_COMMAND("log", LogCommand);
QF_DRIVER_COMMAND("quit", Quit);

}  // namespace qf
