#include "game/shooting/Player.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "game/match/UIPVEFightPanel.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(Player);

void Player::Awake() { _inst = this; }

void Player::SetWind(float wind_power, float wind_jd) {
    WindPower = wind_power;
    WindJD = wind_jd;
    const float radians = wind_jd * math::kPi / 180.0f;
    WindVector = Vector3(std::sin(radians) * wind_power, std::cos(radians) * wind_power, 0.0f);
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->SetNewWind();
}

// The models come with the bow rig's own work.
void Player::SetBow() {}
void Player::SetArrow() {}
void Player::SetAim() {}

void Player::Reflect(FieldVisitor& v) {
    v.Field("WindVector", WindVector);
    v.Field("WindPower", WindPower);
    v.Field("WindJD", WindJD);
    v.Method("SetWind", this, &Player::SetWind);
}

}  // namespace qf
