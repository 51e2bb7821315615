#pragma once
// How far the stage data the game reads may go: stage lines, placement strings and motion
// programs are refused (the line, the record or the target, with an error line) beyond these. The
// authored stages stay far inside them: targets stand within 7 units sideways, 5 up and 125 down
// the range, unscaled, ten to a stage, with motion programs of at most 3 steps whose numbers stay
// under 100. The limits keep every value well inside what the physics, the tweens and the
// integer arithmetic of scores and depths handle (docs/targets.md lists them).
#include <cstddef>
#include <cstdint>

namespace qf::StageLimits {

inline constexpr float kMaxCoordinate = 1000.0f;   // |x|, |y| and |z| of a target's local position
inline constexpr float kMaxScale = 100.0f;         // |x|, |y| and |z| of a target's local scale
inline constexpr float kMaxWindForce = 1000.0f;    // |WindForce| of a stage line
inline constexpr int32_t kMaxScore = 100000;       // |score| of a target and of a layer
inline constexpr size_t kMaxTargets = 200;         // records of one placement string
inline constexpr int32_t kMaxSteps = 256;          // AnimationNumber of a motion program
inline constexpr float kMaxMotionValue = 10000.0f; // |value| of every other number of a program
inline constexpr int32_t kMaxRepeats = 1000;       // RockNumber and JumpNumber, from 0
inline constexpr int32_t kMaxLayers = 100;         // BabyLayerNumber, from 0

}  // namespace qf::StageLimits
