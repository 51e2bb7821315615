#pragma once
// The rotation half of a motion step.
#include <cstdint>

namespace qf {

enum class Animation_Rotate : int32_t {
    不旋转 = 0,             // no rotation: the half ends at once
    移动完成后旋转180 = 1,  // half turn about y over OverTurnTime once the movement half ended
    水平旋转_单次 = 2,      // turn about y by RotateAngle over RotateTime
    水平旋转_循环 = 3,      // spin about y at RotateSpeed
    垂直旋转_单次 = 4,      // turn about x by RotateAngle over RotateTime
    垂直旋转_循环 = 5,      // spin about x at RotateSpeed
    滚动 = 6,               // roll: spin about z at RollSpeed
    卧倒 = 7,               // lie down over LieTime, stay LieWaitTime, rise over LieTime
    晃动 = 8,               // rock: RockNumber wobbles of RockAngle about z, RockTime per quarter
    待机 = 9,               // stand for StandWaitTime
    左右摇摆 = 10,          // sway about z to +-RockAngle and back, RockTime per leg
    前后摇摆 = 11,          // sway about x to +-RockAngle and back, RockTime per leg
};

constexpr int32_t kAnimationRotateCount = 12;

}  // namespace qf
