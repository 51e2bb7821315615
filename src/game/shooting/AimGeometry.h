#pragma once
// The geometry of the scope and the aim. The world camera never turns: its lens shift slides the
// picture of the world under the still scope, and the aim point is found again from the picture
// every frame, 200 units deep under the scope centre. The launcher faces that point, so an arrow
// leaving it in still air flies through it. Raising the bow zooms: the world camera's sensor
// narrows and the aim camera's focal length shortens with the bow's depth.
#include "engine/core/Math.h"

namespace qf {

class Camera;
class Transform;

class AimGeometry {
public:
    static constexpr float kAimDepth = 200.0f;       // depth of the aim point in front of the world camera
    static constexpr float kFullSensorWidth = 36.0f; // world sensor width without zoom (mm)
    static constexpr float kShiftLimit = 1.1f;       // bound of each aim-offset component

    // Local positions of the bow holder: at rest, and raised to the eye.
    static constexpr Vector3 kBowRest{0.45f, -0.66f, 4.138f};
    static constexpr Vector3 kBowAtEye{0.3525f, -0.48f, 2.04f};
    static constexpr float kRaiseDistance = 4.138f - 2.04f;

    // Screen point (pixels, and depth from the aim camera) of the scope centre.
    static Vector3 ScopeOnScreen(const Camera& aimCamera, const Transform& scopeCentre);
    // The world point under that screen point, kAimDepth in front of the world camera.
    static Vector3 AimPoint(const Camera& worldCamera, const Vector3& scopeOnScreen);
    // Turns the launcher's forward axis toward the aim point, the world's up as its up.
    static void TurnLauncher(Transform& launcher, const Vector3& aimPoint);

    // Sensor width of the world camera for the bow at local depth `bowDepth`: 36 at rest,
    // `magnifierDistance` at the eye.
    static float WorldSensorWidth(float bowDepth, float magnifierDistance);
    // Focal length of the aim camera: 60 at rest, 50 at the eye.
    static float AimFocalLength(float bowDepth);
};

}  // namespace qf
