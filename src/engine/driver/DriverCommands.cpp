/*
 * Keeps two process-wide registries: handlers by command name, and describers that extend the
 * answer for a found object. Registration fills them, usually during static initialisation; the
 * driver then looks handlers up with Find for each command. DriverReply builds the two answer
 * shapes handlers return.
 */
#include "engine/driver/DriverCommands.h"
#include "engine/assets/NullFieldContext.h"
#include <map>

namespace qf {
namespace {
// Built on first use, because registrars in other source files may run before this file's own
// statics would be ready. The transparent std::less<> lets Find search with a string_view without
// making a string.
std::map<std::string, DriverHandler, std::less<>>& Table() {
    static std::map<std::string, DriverHandler, std::less<>> table;
    return table;
}
std::vector<std::pair<std::string, DriverObjectDescriber>>& Describers() {
    static std::vector<std::pair<std::string, DriverObjectDescriber>> describers;
    return describers;
}
}  // namespace

void DriverCommands::Register(const std::string& name, DriverHandler handler) { Table()[name] = std::move(handler); }

void DriverCommands::Unregister(const std::string& name) { Table().erase(name); }

// The pointer leads into the map: other registrations leave it valid, but unregistering this name
// makes it dangle.
const DriverHandler* DriverCommands::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommands::Names() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Table()) names.push_back(name);
    return names;
}

void DriverCommands::AddObjectDescriber(const std::string& name, DriverObjectDescriber describer) {
    for (auto& [n, d] : Describers())
        if (n == name) {
            // Replaced in place, so the describer keeps its position in the calling order.
            d = std::move(describer);
            return;
        }
    Describers().emplace_back(name, std::move(describer));
}

void DriverCommands::DescribeObject(GameObject& object, Json& answer) {
    // Describers run in the order they were added, so a later one sees and can overwrite the
    // fields of an earlier one.
    for (const auto& [name, describe] : Describers()) describe(object, answer);
}

Json DriverReply::Ok(Json fields) {
    Json answer = Json::object();
    answer["ok"] = true;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) answer[it.key()] = it.value();
    return answer;
}

FieldContext& DriverArgs::Context() {
    static NullFieldContext context;
    return context;
}

Json DriverReply::Error(const std::string& message) { return Json{{"ok", false}, {"error", message}}; }

}  // namespace qf
