#pragma once
// Order questions about the object tree that the UI asks: draw order is hierarchy order.
#include "engine/core/Transform.h"

namespace qf {

class UIHierarchy {
public:
    // True when `a` comes before `b` in a depth-first walk of the scene (parents before children,
    // siblings in sibling order).
    static bool Before(const Transform* a, const Transform* b);
};

}  // namespace qf
