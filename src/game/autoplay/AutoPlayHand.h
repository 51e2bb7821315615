#pragma once
// The built-in player's eye and hand below full skill (AutoPlaySkill): for each shot it draws the
// shot's aim error and wind misjudgement, remembers where the chosen target was over the last
// frames, and says where the player believes the target's aim point is.
//
//     hand.BeginShot();                          // pointer down
//     Vector3 aimAt = hand.Seen(rig, point, dt); // every aim frame
//
// It has a random generator of its own, seeded once, so the game's own draws (the wind, the trees)
// are the same at every skill and a seeded run repeats.
#include "engine/core/Math.h"
#include "game/autoplay/AutoPlaySkill.h"
#include <array>
#include <cstdint>
#include <random>

namespace qf {

class Player;

class AutoPlayHand {
public:
    AutoPlayHand(AutoPlaySkill skill, uint64_t seed);

    const AutoPlaySkill& skill() const { return skill_; }
    // A new shot: its errors are drawn and what was seen of the last target is forgotten.
    void BeginShot();
    // Forgets what was seen (the player turned to another target).
    void ForgetSeen() { count_ = 0; }
    // Where the player believes the aim point is, `point` being where it is now: seen the
    // reaction time late, led by a share of the motion seen then, off by the shot's errors.
    Vector3 Seen(const Player& rig, const Vector3& point, float dt);
    // Frames of the pause before a draw and of the rest before a release.
    int PauseFrames(float dt) const;
    int HoldFrames(float dt) const;

    // The shot's errors: the aim's, in degrees right and up, and the share of the wind's drift
    // that is misjudged.
    Vector2 aimError() const { return aimError_; }
    float windError() const { return windError_; }

private:
    static constexpr int kHistory = 90;  // frames of sight kept: 1.5 s at 60 frames a second

    float Normal();
    const Vector3& Back(int frames) const;  // the point seen `frames` frames ago (0: now)

    AutoPlaySkill skill_;
    std::mt19937_64 random_;
    std::array<Vector3, kHistory> seen_{};
    int head_ = 0;   // slot of the newest point
    int count_ = 0;  // points held
    Vector2 aimError_{0, 0};
    float windError_ = 0;
};

}  // namespace qf
