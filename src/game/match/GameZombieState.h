#pragma once
// Zombie-stage state of the current match, reset to Begin at every match start. It only moves
// forward: Begin -> Danger -> Dead, or to Clear from Begin or Danger; Dead and Clear are final.
#include <cstdint>

namespace qf {

enum class GameZombieState : int32_t {
    Begin = 0,   // no zombie is near yet
    Danger = 1,  // a zombie came within the danger distance; the red warning pulses
    Dead = 2,    // a zombie came within the dead distance; the match ended with "YOU ARE DEAD"
    Clear = 3,   // the last live target died; the match ended with "FINISH"
};

}  // namespace qf
