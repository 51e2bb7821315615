#pragma once
// Skeleton: the first-person bow rig. The class is completed by the bow rig's own work; the match
// controller shows and hides its object, enables it (input on) and disables it, builds its models
// and hands it the wind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace qf {

class Player : public Component {
    QF_COMPONENT(Player)
public:
    static inline Ref<Player> _inst;

    Vector3 WindVector{0, 0, 0};  // (sin(WindJD°) x WindPower, cos(WindJD°) x WindPower, 0)
    float WindPower = 0;
    float WindJD = 0;             // degrees

    // Stores the wind and has the PVE HUD show it.
    void SetWind(float wind_power, float wind_jd);
    // Build the models of the equipped bow, arrow and scope.
    void SetBow();
    void SetArrow();
    void SetAim();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
