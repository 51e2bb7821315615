/*
 * Works out the next leg of a track walk purely from its arguments, remembering nothing between
 * calls.
 */
#include "game/targets/TrackWalk.h"
#include <algorithm>

namespace qf {

TrackLeg TrackWalk::Next(int count, int number, bool goBack, bool trackGoBack) {
    if (count < 2) return {0, false, false};
    number = std::clamp(number, 0, std::max(0, count - 1));
    if (goBack && number == 0) goBack = false;
    if (!goBack && number + 1 >= count) {
        if (!trackGoBack) return {0, false, false};
        // With 3 points, number 2 turns into {1, true, true}, and the leg after that is {0, true,
        // false}.
        goBack = true;
    }
    if (goBack) return {number - 1, true, number - 1 > 0};
    return {number + 1, false, false};
}

}  // namespace qf
