/*
 * Evaluates a track at a time: Locate finds the neighbouring keys, and the two methods blend their
 * values. A track without values gives zero or the identity rotation.
 */
#include "engine/animation/AnimationTrack.h"
#include <algorithm>

namespace qf {
namespace {
// The key pair around `seconds` and the blend between them.
struct Span {
    size_t a = 0, b = 0;
    float t = 0.0f;
};
Span Locate(const std::vector<float>& times, float seconds) {
    const size_t n = times.size();
    if (n < 2 || seconds <= times.front()) return {};
    if (seconds >= times.back()) return {n - 1, n - 1, 0.0f};
    // The first key later than `seconds` closes the span. For times 0, 0.5, 1 and 0.75 seconds, b
    // is 2, a is 1 and t is 0.25 / 0.5 = 0.5.
    const size_t b = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    const size_t a = b - 1;
    const float span = times[b] - times[a];
    return {a, b, span > 0 ? (seconds - times[a]) / span : 1.0f};
}
}  // namespace

Vector3 AnimationTrack::EvaluateVector(float seconds) const {
    if (vectors.empty()) return Vector3(0.0f);
    const Span s = Locate(times, seconds);
    return vectors[s.a] + (vectors[s.b] - vectors[s.a]) * s.t;
}

Quaternion AnimationTrack::EvaluateRotation(float seconds) const {
    if (rotations.empty()) return Quaternion(1, 0, 0, 0);
    const Span s = Locate(times, seconds);
    if (s.a == s.b) return rotations[s.a];
    return glm::normalize(glm::slerp(rotations[s.a], rotations[s.b], s.t));
}

}  // namespace qf
