#include "game/autoplay/AutoPlayAim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/ArrowFlight.h"
#include "game/shooting/Player.h"
#include "game/shooting/ShootingServices.h"
#include "game/targets/TargetPrefab.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace qf {
namespace {

constexpr float kFar = 2000.0f;
// The arrow gathers the contacts of one frame's step; 1/60 s of flight at the base speed.
constexpr float kStepLength = ArrowFlight::kBaseSpeed / 60.0f;

int NameValue(const GameObject* go) {
    if (!go) return 0;
    const std::string& n = go->name();
    if (n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(n);
}

GameObject* Ancestor(GameObject* go, int levels) {
    Transform* t = go ? go->transform() : nullptr;
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t ? t->gameObject() : nullptr;
}

// The tangents of the world camera's half view: (tan(hfov / 2), tan(vfov / 2)).
Vector2 HalfExtent(const Camera& camera) {
    return {std::tan(camera.horizontalFieldOfView() * 0.5f * math::kDeg2Rad),
            std::tan(camera.verticalFieldOfView() * 0.5f * math::kDeg2Rad)};
}

}  // namespace

std::vector<RaycastHit>& AutoPlayAim::Hits() {
    static std::vector<RaycastHit> hits;
    return hits;
}

void AutoPlayAim::ArrowPath(const Player& rig, Vector3& origin, Vector3& direction) {
    const Transform* born = rig.Ga_ArrowBorn ? rig.Ga_ArrowBorn->transform() : nullptr;
    const Transform* launcher = rig.Ga_AimToWorld ? rig.Ga_AimToWorld->transform() : born;
    if (!born || !launcher) {
        origin = Vector3(0, 6.8f, 0);
        direction = Vector3(0, 0, 1);
        return;
    }
    origin = born->position();
    // As the arrow flies: the launch axis is the launcher's, the wind drifts along the launch
    // point's right and up.
    ShootingServices& services = ShootingServices::Get();
    const float drift = ArrowFlight::Drift(services.NoWind() ? 0.0f : services.WindCost());
    direction = glm::normalize(ArrowFlight::Velocity(launcher->forward(), born->right(), born->up(),
                                                     ArrowFlight::Speed(services.BowPower()), rig.WindVector, drift));
}

ShotForecast AutoPlayAim::Forecast(const Player& rig) {
    ShotForecast f;
    Vector3 origin, direction;
    ArrowPath(rig, origin, direction);
    std::vector<RaycastHit>& hits = Hits();
    Physics::RaycastAll(origin, direction, kFar, 1u << Arrow::kTargetLayer, hits);
    for (size_t i = 0; i < hits.size(); ++i) {
        GameObject* obj = hits[i].gameObject.get();
        if (!obj) continue;
        if (obj->name() == "Air" || obj->name() == "Plane") break;
        TargetPrefab* target = Arrow::GetTargetPrefabByCollisionGa(obj);
        if (!target || target->Shooted) continue;
        if (!f.target) {
            f.target = target;
            f.part = obj;
            f.point = hits[i].point;
        }
        if (target->ScoringRing || target->Animal) {
            // The contacts of the step that strikes it: the best ring, or the best body part.
            int best = 0;
            for (size_t k = i; k < hits.size() && hits[k].distance <= hits[i].distance + kStepLength; ++k) {
                GameObject* c = hits[k].gameObject.get();
                if (Arrow::GetTargetPrefabByCollisionGa(c) != target) continue;
                best = std::max(best, target->ScoringRing ? NameValue(c) : NameValue(Ancestor(c, 1)));
            }
            f.score += best;
            break;
        }
        f.score += target->Score;
        if (!target->Balloon) break;
    }
    return f;
}

Vector2 AutoPlayAim::ShiftFor(const Player& rig, const Vector3& point) {
    const Camera* camera = rig.WorldCamera.get();
    const Transform* born = rig.Ga_ArrowBorn ? rig.Ga_ArrowBorn->transform() : nullptr;
    if (!camera || !born) return rig.shift;
    const Transform* eye = camera->transform();
    // The launcher direction whose path (with the wind's drift) meets the point: the path leans off
    // the launcher by the drift, about the same for any nearby direction.
    const Vector3 origin = born->position();
    const Transform* launcher = rig.Ga_AimToWorld ? rig.Ga_AimToWorld->transform() : born;
    const Vector3 wanted = glm::normalize(glm::normalize(point - origin) - WindLean(rig));
    // The launcher turns to face the aim point, 200 deep in front of the camera.
    const Vector3 o = eye->InverseTransformPoint(launcher->position());
    const Vector3 d = eye->InverseTransformDirection(wanted);
    if (d.z <= 1e-4f) return rig.shift;
    const Vector3 aim = o + d * ((200.0f - o.z) / d.z);
    const Vector2 tangent(aim.x / 200.0f, aim.y / 200.0f);
    // The scope centre's own tangent with no shift, from its screen point.
    const Vector4 px = camera->pixelRect();
    const Vector2 half = HalfExtent(*camera);
    const Vector2 base(((rig.m_pos1.x - px.x) / px.z * 2.0f - 1.0f) * half.x,
                       ((rig.m_pos1.y - px.y) / px.w * 2.0f - 1.0f) * half.y);
    // A shift of s moves the view by s frustum widths (heights): 2 x the half extent.
    return (tangent - base) / (2.0f * half);
}

Vector3 AutoPlayAim::WindLean(const Player& rig) {
    const Transform* born = rig.Ga_ArrowBorn ? rig.Ga_ArrowBorn->transform() : nullptr;
    const Transform* launcher = rig.Ga_AimToWorld ? rig.Ga_AimToWorld->transform() : born;
    if (!launcher) return Vector3(0);
    Vector3 origin, path;
    ArrowPath(rig, origin, path);
    const Vector3 forward = launcher->forward();
    const float along = glm::dot(path, forward);
    return along > 1e-6f ? path / along - forward : Vector3(0);
}

Vector3 AutoPlayAim::NearestOnPath(const Player& rig, const Vector3& point) {
    Vector3 origin, direction;
    ArrowPath(rig, origin, direction);
    return origin + direction * std::max(0.0f, glm::dot(point - origin, direction));
}

Vector2 AutoPlayAim::VelocityToward(const Player& rig, const Vector2& shift, const Vector2& wanted) {
    const float cap = rig.SlidingMax;
    return {math::Clamp(wanted.x - shift.x, -cap, cap), math::Clamp(wanted.y - shift.y, -cap, cap)};
}

Vector2 AutoPlayAim::MotionFor(const Player& rig, const Vector2& velocity, float dt) {
    const float gain = ConfigureManager::Current().BowMoveSpeed * dt;
    if (gain <= 0) return {0, 0};
    // Pos_Axis += BowMoveSpeed x dt x axis; the axis is reference pixels x 0.1.
    const Vector2 axis = (velocity - rig.Pos_Axis) / gain;
    return axis * (10.0f * Screen::referenceScale());
}

}  // namespace qf
