#pragma once
// One named state of an Animator: the clip it plays, its own speed, and optionally a float
// parameter whose value multiplies that speed every frame.
#include "engine/animation/AnimationClip.h"
#include <memory>
#include <string>

namespace qf {

class FieldVisitor;

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state lasts 1 s and poses nothing
    float speed = 1.0f;
    std::string speedParameter;  // "" for none

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
