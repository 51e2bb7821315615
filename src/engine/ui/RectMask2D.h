#pragma once
// Clips everything below this object to its rect (on screen: the rect's bounding box). Nested
// clips intersect. Pointer hits outside the clip do not reach the clipped widgets.
#include "engine/core/Component.h"

namespace qf {

class RectMask2D : public Component {
    QF_COMPONENT(RectMask2D)
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
