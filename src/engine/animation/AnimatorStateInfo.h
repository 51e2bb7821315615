#pragma once
// What an Animator is playing now.
#include <string_view>

namespace qf {

struct AnimatorStateInfo {
    std::string_view name;       // "" when no state is playing; valid while the states are unchanged
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end; unclamped (below 0 backward, above 1 forward)
    float length = 0.0f;          // seconds of the state's clip
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace qf
