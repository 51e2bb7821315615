#pragma once
// A handle to one running tween (or timer): a slot index and a generation number. Once the tween
// has finished or been killed the handle is dead, and every call on it does nothing.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include <cstdint>
#include <functional>

namespace qf {

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds to wait before the tween starts; its start value is read when the wait is over.
    TweenHandle& SetDelay(float seconds);
    // Total number of cycles (1 plays once); -1 loops forever.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Runs once after the last cycle (never for endless loops, unless killed with complete).
    TweenHandle& OnComplete(std::function<void()> action);
    // true: runs on unscaled time, so a time scale of 0 does not stop it.
    TweenHandle& SetUpdate(bool ignoreTimeScale);

    // Stops the tween; with complete, jumps to its end value first and runs its completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Alive: not finished, not killed and its target not destroyed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played in the current cycle (the delay not counted) and the length of one cycle.
    float Elapsed() const;
    float Duration() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenPool;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never matches a live tween
};

}  // namespace qf
