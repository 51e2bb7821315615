#pragma once
// Remembers the frame in which a fade toward full transparency last lowered a widget's alpha. The
// widget counts as fading out in that frame and the next one: the frame's tweens run after the
// event routing, so the routing of the next frame still sees a fade that goes on.
#include "engine/core/Time.h"
#include <cstdint>

namespace qf {

class FadeOutMark {
public:
    void Note() {
        frame_ = Time::frameCount();
        set_ = true;
    }
    bool active() const {
        const uint64_t now = Time::frameCount();
        return set_ && now >= frame_ && now - frame_ <= 1;
    }

private:
    uint64_t frame_ = 0;
    bool set_ = false;
};

}  // namespace qf
