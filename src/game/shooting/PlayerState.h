#pragma once
#include <cstdint>

namespace qf {

// The bow rig's shooting state.
enum class PlayerState : int32_t {
    Stay = 0,        // at rest with an arrow nocked; waiting for the pointer to go down
    DrawBow = 1,     // the hand draws the string, then the bow is raised to the eye
    Aim = 2,         // the scope is up; finger movement moves the aim; letting go shoots
    WaitForEnd = 3,  // an arrow is in flight; input is ignored until the flight ends
};

}  // namespace qf
