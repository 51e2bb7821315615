#pragma once
#include <cstdint>

namespace qf {

// Where an arrow is in its life; it only moves forward.
enum class ArrowState : int32_t {
    Wait = 0,    // on the bow, not yet launched
    Shoot = 1,   // in flight
    Finish = 2,  // stopped; its score has been reported
};

}  // namespace qf
