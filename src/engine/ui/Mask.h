#pragma once
// Clips everything below this object to its rect, like RectMask2D (the mask's picture is not used
// as a shape). showMaskGraphic false hides this object's own graphic; it still catches the pointer.
#include "engine/core/Component.h"

namespace qf {

class Mask : public Component {
    QF_COMPONENT(Mask)
public:
    void Reflect(FieldVisitor& v) override;
    bool showMaskGraphic = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
