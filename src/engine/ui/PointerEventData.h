#pragma once
// What a pointer event handler is told.
#include "engine/core/Math.h"

namespace qf {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 delta{0, 0};          // movement since the last event, screen pixels
    Vector2 pressPosition{0, 0};  // where the press began
    int button = 0;
    bool dragging = false;
    GameObject* hit = nullptr;    // the topmost widget under the pointer (may be a child)
};

}  // namespace qf
