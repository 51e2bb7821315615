#pragma once
// Internal: one slot of the tween pool.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include <cstdint>
#include <functional>

namespace qf {

// What a tween writes.
enum class TweenProperty : uint8_t {
    None,  // a plain wait
    Custom,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    Jump,
    LocalJump,
};

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;  // the delay is over and the start value was read
    bool paused = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool hasTarget = false;
    TweenProperty property = TweenProperty::None;
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    uint8_t axes = 0;  // bit i: component i is animated
    int loops = 1;
    int numJumps = 1;
    float jumpPower = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float time = 0.0f;  // seconds run since creation, the delay included
    HandleTable::Handle target;
    HandleTable::Handle owner;  // the GameObject of a component target
    Vector4 start{0.0f};
    Vector4 end{0.0f};
    Vector4 change{0.0f};
    Quaternion startRotation{1, 0, 0, 0};
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    std::function<void()> onComplete;
};

}  // namespace qf
