#pragma once
// Makes a widget transparent to touches: every hit test on it (and on the widgets below it) is
// refused, so the touch reaches whatever lies behind.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace qf {

class TouchIgnore : public Component, public IRaycastFilter {
    QF_COMPONENT(TouchIgnore)
public:
    bool IsRaycastLocationValid(const Vector2&) const override { return false; }
};

}  // namespace qf
