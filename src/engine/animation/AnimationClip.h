#pragma once
// A small JSON asset under assets/animations: keyframes of local position, rotation and scale of
// named objects under the animator, over the clip's length.
//
//     {
//       "length": 0.5,                  // seconds; default: the last key's time (1 s if that is 0)
//       "loop": false,                  // looping clips wrap their pose; default false
//       "tracks": [
//         { "path": "Hand/String", "property": "position",
//           "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, -0.3] } ] },
//         { "path": "", "property": "rotation",          // "" is the animator's own object
//           "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [-10, 0, 0] } ] }
//       ]
//     }
//
// Rotation values are Euler degrees [x, y, z] (or a quaternion [x, y, z, w]); scale and position
// are [x, y, z]. Key times ascend and lie in [0, length].
#include "engine/animation/AnimationTrack.h"
#include "engine/core/Asset.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace qf {

class AnimationClip : public Asset {
public:
    // nullptr and `error` ("/tracks/1/keys/0/time: expected a number") when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);

    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

private:
    float length_ = 1.0f;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace qf
