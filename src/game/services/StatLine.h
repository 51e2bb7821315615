#pragma once
// The event log's line: 20 comma-separated fields, inserted as they are, without quoting:
//
//   EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,
//   name, version, "1", "1", "0", "0", uid, "0", mission records + 1, diamonds, coins, ext1..ext9
//
// Text that comes from outside (user IDs and sync tokens of server replies) must fit in one field.
#include "game/services/ProfileServices.h"
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qf {

class StatLine {
public:
    static constexpr size_t kMaxFieldBytes = 64;
    static constexpr size_t kExtensions = 9;

    // True when `text` keeps a line whole as one field: no comma, no line break or other control
    // character (C0, DEL, C1) and at most kMaxFieldBytes bytes. Otherwise false, with `why` set.
    static bool FieldFits(std::string_view text, std::string& why);

    // The line of event `name` with up to nine extensions; those not given are empty.
    static std::string Make(std::string_view name, std::string_view version, std::string_view uid,
                            const ProfileServices::EventColumns& columns,
                            std::initializer_list<std::string_view> extensions = {});
};

}  // namespace qf
