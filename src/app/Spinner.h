#pragma once
// Turns its object at a steady rate (the start scene's sign of life).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class Spinner : public Component {
    QF_COMPONENT(Spinner)
public:
    Vector3 degreesPerSecond{0, 90, 0};

    void Reverse() { degreesPerSecond = -degreesPerSecond; }
    void Reflect(FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace qf
