#pragma once
// How the built-in player aims the bow rig. Everything here reads the rig as the release would use
// it; nothing changes the game.
//
//   Forecast(rig)          where an arrow loosed this frame would strike, and what it would score
//   ShiftFor(rig, point)   the aim offset (`Player::shift`) whose arrow passes through `point`
//   MotionFor(rig, v, dt)  the pointer motion (screen pixels) that turns the aim velocity into v
//
// ShiftFor is a model of the rig's optics; once the aim has settled, the gap between ShiftFor of
// the path's nearest point to the target and the shift in use measures the model's bias there.
//
// An arrow flies in a straight line (ArrowFlight, the model the arrow itself flies by): from the
// launch point along the launcher, with a steady wind drift along the launch point's right and up
// axes. So one ray cast along that line tells what the arrow will meet, as long as the targets
// hold still while it flies (the match pauses them for every shot).
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include <vector>

namespace qf {

class GameObject;
class Player;
class TargetPrefab;

struct ShotForecast {
    TargetPrefab* target = nullptr;  // the first live target struck; nullptr for a miss
    GameObject* part = nullptr;      // the collider struck first on it
    int score = 0;                   // what the arrow would report
    Vector3 point{0, 0, 0};          // where it strikes first
};

class AutoPlayAim {
public:
    // The arrow's path if loosed now: origin and unit direction.
    static void ArrowPath(const Player& rig, Vector3& origin, Vector3& direction);
    static ShotForecast Forecast(const Player& rig);
    // The aim offset that sends the arrow through `point` (not clamped to the rig's range).
    static Vector2 ShiftFor(const Player& rig, const Vector3& point);
    // How far the wind moves the arrow off the launcher's line per unit of distance along it: the
    // drift at a target d away is about d x WindLean (zero in still air).
    static Vector3 WindLean(const Player& rig);
    // The point of the arrow's path (if loosed now) nearest to `point`.
    static Vector3 NearestOnPath(const Player& rig, const Vector3& point);
    // Screen-pixel pointer motion for the next frame of `dt` seconds that turns the rig's aim
    // velocity into `velocity` (each component within the rig's SlidingMax).
    static Vector2 MotionFor(const Player& rig, const Vector2& velocity, float dt);
    // The aim velocity that moves the aim from `shift` to `wanted` as fast as the rig allows and
    // stops there.
    static Vector2 VelocityToward(const Player& rig, const Vector2& shift, const Vector2& wanted);

private:
    static std::vector<RaycastHit>& Hits();
};

}  // namespace qf
