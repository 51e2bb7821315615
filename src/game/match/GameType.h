#pragma once
// Kind of the match in progress. The match controller's gameType is zero (no member) until the
// first PVE start.
#include <cstdint>

namespace qf {

enum class GameType : int32_t {
    PVP = 1,  // duel against the AI archer
    PVE = 2,  // a stage
};

}  // namespace qf
