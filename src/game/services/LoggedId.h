#pragma once
// A user ID as the log shows it: its first four characters and a mask. The ID alone logs a player
// in, so the log never holds it whole.
#include <string>

namespace qf {

inline std::string LoggedId(const std::string& id) {
    return (id.size() > 8 ? id.substr(0, 4) : std::string()) + "****";
}

}  // namespace qf
