/*
 * Carries the scope's screen position from the aim camera into the world, and derives lens values
 * from the bow's depth.
 */
#include "game/shooting/AimGeometry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace qf {

Vector3 AimGeometry::ScopeOnScreen(const Camera& aimCamera, const Transform& scopeCentre) {
    return aimCamera.WorldToScreenPoint(scopeCentre.position());
}

Vector3 AimGeometry::AimPoint(const Camera& worldCamera, const Vector3& scopeOnScreen) {
    return worldCamera.ScreenToWorldPoint(Vector3(scopeOnScreen.x, scopeOnScreen.y, kAimDepth));
}

void AimGeometry::TurnLauncher(Transform& launcher, const Vector3& aimPoint) { launcher.LookAt(aimPoint); }

// Linear and not clamped: kFullSensorWidth at kBowRest.z, magnifierDistance at kBowRest.z -
// kRaiseDistance.
float AimGeometry::WorldSensorWidth(float bowDepth, float magnifierDistance) {
    return kFullSensorWidth + ((kBowRest.z - bowDepth) / -kRaiseDistance) * (kFullSensorWidth - magnifierDistance);
}

// Falls from 60 at rest to 50 once bowDepth is kRaiseDistance below kBowRest.z.
float AimGeometry::AimFocalLength(float bowDepth) {
    return 60.0f + (-10.0f) * (kBowRest.z - bowDepth) / kRaiseDistance;
}

}  // namespace qf
