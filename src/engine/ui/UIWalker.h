#pragma once
// Walks the canvases in draw order (sorting order, then hierarchy) and lists every graphic with
// what its parents say about it: canvas-group alpha, clip rect, whether it may take hits. Drawing
// goes through the list forwards, hit testing backwards.
#include "engine/core/Rect.h"
#include <vector>

namespace qf {

class Graphic;
class Scene;
class Transform;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;             // product of the canvas groups above
    bool clipped = false;
    Rect clip;                   // screen pixels, when clipped
    bool blocksRaycasts = true;  // no canvas group above turns hits off
    bool fadingOut = false;      // a canvas group above is fading out
    bool visible = true;         // false for a mask that hides its own graphic
    float scaleFactor = 1;
};

class UIWalker {
public:
    // Graphics of the active canvases of `scene` (every scene when nullptr), in draw order.
    static void Collect(const Scene* scene, std::vector<UIDrawItem>& out);
    // The topmost item that takes a hit at the screen point (index into `items`), or -1. A graphic
    // that is fully transparent or fading out (itself or a canvas group above) takes none, unless
    // it sets raycastWhenInvisible.
    static int Raycast(const std::vector<UIDrawItem>& items, const Vector2& screenPoint);
};

}  // namespace qf
