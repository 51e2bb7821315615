#pragma once
// The movement half of a motion step.
#include <cstdint>

namespace qf {

enum class Animation_Move : int32_t {
    不移动 = 0,      // no movement: the half ends at once
    水平移动 = 1,    // slide along local x by MoveDistance over MoveTime
    垂直移动 = 2,    // slide along local y by MoveDistance over MoveTime
    跳跃 = 3,        // JumpNumber hops over JumpDistance along x, JumpHeight high, in JumpTime
    圆形移动 = 4,    // circular movement: no motion; the half never ends
    不规则移动 = 5,  // follow the drawn track with the target's link number, for good
    待机 = 6,        // stand for StandWaitTime
    丧尸 = 7,        // zombie: walk toward the player at MoveSpeed
};

constexpr int32_t kAnimationMoveCount = 8;

}  // namespace qf
