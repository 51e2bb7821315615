#include "game/autoplay/AutoPlayHand.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/autoplay/AutoPlayAim.h"
#include "game/shooting/Player.h"
#include <algorithm>
#include <cmath>

namespace qf {

AutoPlayHand::AutoPlayHand(AutoPlaySkill skill, uint64_t seed) : skill_(skill), random_(seed) {}

// A standard normal number (Box-Muller on the generator's own output, so every standard library
// gives the same sequence).
float AutoPlayHand::Normal() {
    constexpr double kScale = 1.0 / 18446744073709551616.0;  // 2^-64
    const double u1 = (static_cast<double>(random_()) + 1.0) * kScale;
    const double u2 = static_cast<double>(random_()) * kScale;
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * math::kPi * u2));
}

void AutoPlayHand::BeginShot() {
    ForgetSeen();
    if (skill_.Exact()) {
        aimError_ = Vector2(0, 0);
        windError_ = 0;
        return;
    }
    const float sigma = skill_.AimErrorDegrees();
    aimError_.x = Normal() * sigma;
    aimError_.y = Normal() * sigma;
    windError_ = Normal() * skill_.WindError();
}

const Vector3& AutoPlayHand::Back(int frames) const {
    return seen_[static_cast<size_t>((head_ - frames + kHistory) % kHistory)];
}

Vector3 AutoPlayHand::Seen(const Player& rig, const Vector3& point, float dt) {
    head_ = (head_ + 1) % kHistory;
    seen_[static_cast<size_t>(head_)] = point;
    count_ = std::min(count_ + 1, kHistory);
    if (skill_.Exact()) return point;

    // Seen late, and led by a share of the motion seen then.
    const float reaction = skill_.ReactionSeconds();
    const int late = std::min(static_cast<int>(std::lround(reaction / std::max(dt, 1e-4f))), count_ - 1);
    const Vector3 then = Back(late);
    Vector3 believed = then;
    if (late + 1 < count_ && dt > 0) believed += (then - Back(late + 1)) / dt * (reaction * skill_.Anticipation());

    // Off by the shot's errors: an angle about the eye, and a share of the wind's drift there.
    const Camera* camera = rig.WorldCamera.get();
    if (!camera) return believed;
    const Transform* eye = camera->transform();
    const float distance = glm::length(believed - eye->position());
    believed += (eye->right() * std::tan(aimError_.x * math::kDeg2Rad) +
                 eye->up() * std::tan(aimError_.y * math::kDeg2Rad)) * distance;
    believed += AutoPlayAim::WindLean(rig) * (distance * windError_);
    return believed;
}

int AutoPlayHand::PauseFrames(float dt) const {
    return static_cast<int>(std::lround(skill_.ReactionSeconds() / std::max(dt, 1e-4f)));
}

int AutoPlayHand::HoldFrames(float dt) const {
    return std::max(1, static_cast<int>(std::lround(skill_.HoldSeconds() / std::max(dt, 1e-4f))));
}

}  // namespace qf
