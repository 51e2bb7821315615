#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the cameras' picture.
//
// A root canvas (no canvas above it) covers the window. Its layout is the 768 x 1366 reference
// screen scaled by scaleFactor = min(width / 768, height / 1366), so the whole reference area stays
// visible and the canvas grows in the other direction: its rect is (width, height) / scaleFactor
// reference units, centred on the window. World coordinates below a canvas are screen pixels.
//
// Canvases draw in sortingOrder (higher on top; equal orders in hierarchy order). A canvas below
// another one draws inline with its parent unless overrideSorting gives it an order of its own.
#include "engine/core/Component.h"
#include <vector>

namespace qf {

class RectTransform;
class Scene;

class Canvas : public Component {
    QF_COMPONENT(Canvas)
public:
    void Reflect(FieldVisitor& v) override;

    int sortingOrder = 0;
    // For a canvas below another one: draw at its own sortingOrder instead of inline.
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Pixels per reference unit, shared by every canvas of a tree.
    float scaleFactor() const;
    // The order this canvas sorts by: its own when root or overriding, else its parent's.
    int renderOrder() const;
    RectTransform* rectTransform() const;

    // Sizes a root canvas to the screen (done before every layout, hit test and draw).
    void SyncToScreen();

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();
    // The canvases that start a draw pass (roots and overriding ones), in draw order, optionally
    // only those of one scene. Root canvases are synced to the screen on the way.
    static void DrawRoots(const Scene* scene, std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* parentCanvas() const;
    int syncedWidth_ = -1, syncedHeight_ = -1;
    float syncedScale_ = 0;
};

}  // namespace qf
