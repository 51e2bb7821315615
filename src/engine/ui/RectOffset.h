#pragma once
// Padding inside a layout group's rect, in reference units.
#include "engine/core/FieldVisitor.h"

namespace qf {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

}  // namespace qf
