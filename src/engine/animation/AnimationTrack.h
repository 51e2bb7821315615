#pragma once
// The keyframes of one property (local position, rotation or scale) of one object under the
// animator, found by its path relative to the animator's object ("" is the object itself,
// "Hand/String" a grandchild). Values between keys are interpolated linearly (rotations by slerp,
// the short way); before the first key and after the last the end keys hold.
#include "engine/core/Math.h"
#include <string>
#include <vector>

namespace qf {

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<float> times;         // seconds, ascending
    std::vector<Vector3> vectors;     // position and scale keys
    std::vector<Quaternion> rotations;  // rotation keys

    Vector3 EvaluateVector(float seconds) const;
    Quaternion EvaluateRotation(float seconds) const;
};

}  // namespace qf
