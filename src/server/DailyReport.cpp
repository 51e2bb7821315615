/*
 * Renders a filled-in report as plain text or as JSON, both from the same fields. Neither form
 * sorts or checks anything: lists come out in the order their vectors hold.
 */
#include "server/DailyReport.h"
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf::server {

std::string DailyReport::ToText() const {
    std::ostringstream out;
    out << "Quiverfall daily report for " << day << " (UTC)\n";
    out << "daily active users: " << activeUsers << "\n";
    out << "new users: " << newUsers << "\n";
    out << "logins: " << logins << "\n";
    out << "event lines: " << events << "\n";
    out << "events by name:\n";
    if (eventsByName.empty()) out << "  (none)\n";
    for (const Count& c : eventsByName) out << "  " << c.name << ": " << c.count << "\n";
    out << "stages (begun / ended):\n";
    if (stages.empty()) out << "  (none)\n";
    for (const StageCount& s : stages) out << "  stage " << s.stage << ": " << s.begun << " / " << s.ended << "\n";
    out << "purchases by item:\n";
    if (purchasesByItem.empty()) out << "  (none)\n";
    for (const Count& c : purchasesByItem) out << "  item " << c.name << ": " << c.count << "\n";
    return out.str();
}

std::string DailyReport::ToJson() const {
    // ordered_json keeps the order of insertion; the plain type would sort the keys by name.
    nlohmann::ordered_json j;
    j["day"] = day;
    j["activeUsers"] = activeUsers;
    j["newUsers"] = newUsers;
    j["logins"] = logins;
    j["events"] = events;
    // Created before the loop so that a day without events shows {} instead of lacking the key.
    j["eventsByName"] = nlohmann::ordered_json::object();
    // Names become keys, so a repeated name would keep just its last count, while ToText prints
    // both.
    for (const Count& c : eventsByName) j["eventsByName"][c.name] = c.count;
    j["stages"] = nlohmann::ordered_json::array();
    for (const StageCount& s : stages) j["stages"].push_back({{"stage", s.stage}, {"begun", s.begun}, {"ended", s.ended}});
    j["purchasesByItem"] = nlohmann::ordered_json::object();
    for (const Count& c : purchasesByItem) j["purchasesByItem"][c.name] = c.count;
    // dump throws when a string is not valid UTF-8.
    return j.dump(2) + "\n";
}

}  // namespace qf::server
