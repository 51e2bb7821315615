/*
 * Turns its object by degreesPerSecond times the frame's time, so the speed does not depend on the
 * frame rate.
 */
#include "Spinner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"

namespace qf {

void Spinner::Reflect(FieldVisitor& v) {
    v.Field("degreesPerSecond", degreesPerSecond);
    v.Method("Reverse", this, &Spinner::Reverse);
}

void Spinner::Update() { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }

QF_REGISTER_COMPONENT(Spinner);

}  // namespace qf
