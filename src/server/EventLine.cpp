/*
 * Splits an event line into fields by position and names the store column for each position. A
 * field and its column share an index, so both must keep the order of the line.
 */
#include "server/EventLine.h"

namespace qf::server {

// event() and uid() read positions 0 and 6, so moving a name here means changing them too.
const std::array<const char*, EventLine::kFieldCount> EventLine::kColumns = {
    "event",                                          // event name
    "app_version",                                    // the app's version string
    "common2", "common3", "common4", "common5",       // "1", "1", "0", "0" as the game writes them
    "uid",                                            // the user ID ("" before registration)
    "common7",                                        // "0"
    "missions",                                       // challenge-mission entries + 1
    "diamonds", "coins",                              // the player's balances
    "ext1", "ext2", "ext3", "ext4", "ext5", "ext6", "ext7", "ext8", "ext9",
};

// The count is commas plus one: "a,,b" has 3 fields and an empty line has 1.
std::optional<EventLine> EventLine::Parse(std::string_view line, size_t& fieldCount) {
    fieldCount = 1;
    for (const char c : line)
        if (c == ',') ++fieldCount;
    if (fieldCount != kFieldCount) return std::nullopt;
    EventLine parsed;
    size_t start = 0;
    for (size_t i = 0; i < kFieldCount; ++i) {
        const size_t comma = line.find(',', start);
        // The last field has no comma after it and runs to the end of the line; it may be empty.
        const size_t end = comma == std::string_view::npos ? line.size() : comma;
        parsed.fields[i] = std::string(line.substr(start, end - start));
        start = end + 1;
    }
    return parsed;
}

}  // namespace qf::server
