#pragma once
// The arrow's flight model, the one the arrow flies by and the one its path is forecast with. An
// arrow flies in a straight line along its launch axis (its own -Y, the launcher's forward) at
// kBaseSpeed x the bow's power factor; the player's arrows also drift with the rig's wind vector,
// its x along the arrow's right axis and its y along the arrow's up axis, Drift() units per second
// per unit of wind.
//
//     const float drift = ArrowFlight::Drift(windShare);
//     position += ArrowFlight::Velocity(forward, right, up, ArrowFlight::Speed(bowPower), wind, drift) * dt;
#include "engine/core/Math.h"

namespace qf {

class ArrowFlight {
public:
    static constexpr float kBaseSpeed = 100.0f;

    // Units per second along the launch axis for a bow of power factor `bowPower`.
    static float Speed(float bowPower) { return kBaseSpeed * bowPower; }
    // The drift per second per unit of wind for the share of the wind that acts on the arrow (the
    // arrow's wind cost; 0 when no wind acts): 0.05 x the tuning value WindInfluence x the share.
    static float Drift(float windShare);
    // Units per second: `speed` along `forward`, and the wind's x and y, times `drift`, along `right`
    // and `up`.
    static Vector3 Velocity(const Vector3& forward, const Vector3& right, const Vector3& up, float speed,
                            const Vector3& wind, float drift) {
        return forward * speed + (right * wind.x + up * wind.y) * drift;
    }
};

}  // namespace qf
