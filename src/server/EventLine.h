#pragma once
// One event-log line as the game writes it: 20 comma-separated fields, the event name, the ten
// common values and nine extensions, inserted as they are (no quoting, no escaping).
//
//   EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qf::server {

struct EventLine {
    static constexpr size_t kFieldCount = 20;
    // The store's column for each field, in line order.
    static const std::array<const char*, kFieldCount> kColumns;

    std::array<std::string, kFieldCount> fields;

    const std::string& event() const { return fields[0]; }
    const std::string& uid() const { return fields[6]; }

    // Splits `line` at every comma. Nullopt unless there are exactly kFieldCount fields;
    // `fieldCount` says how many there were.
    static std::optional<EventLine> Parse(std::string_view line, size_t& fieldCount);
};

}  // namespace qf::server
