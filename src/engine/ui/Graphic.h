#pragma once
// Base of everything a canvas draws (Image, RawImage, Text): a colour, whether the widget catches
// the pointer, and the geometry it makes for its rect. One graphic per object.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/FadeOutMark.h"
#include "engine/ui/UIMesh.h"

namespace qf {

class Canvas;
class RectTransform;
class Texture;

// What a widget may need to know while making its geometry.
struct UIMeshContext {
    float scaleFactor = 1.0f;  // screen pixels per reference unit
};

class Graphic : public Component {
public:
    void Reflect(FieldVisitor& v) override;

    Color color = Color::White();
    // False: the pointer passes through this widget.
    bool raycastTarget = true;
    // A widget that is fully transparent (its alpha times its canvas groups') or fading out lets
    // the pointer through; true keeps it catching hits then (an invisible tap area).
    bool raycastWhenInvisible = false;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // The picture the geometry samples (nullptr: plain colour).
    virtual Texture* mainTexture() const { return nullptr; }
    // Fills `mesh` (cleared by the caller) in local space. The default is the rect in `color`.
    virtual void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx);
    // Geometry with the mesh effects of this object applied (what the draw list gets).
    void BuildMesh(UIMesh& mesh, const UIMeshContext& ctx);

    // A colour multiplied over `color` by buttons' transitions; not saved.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    // Whether this graphic takes a hit at the screen point: inside its rect and accepted by every
    // hit filter on its object and above it. Clipping and canvas groups are the caller's part.
    bool Raycast(const Vector2& screenPoint) const;
    // Scaled to nothing (a scale of zero on it or a parent): neither drawn nor hit.
    bool IsCollapsed() const;

    // A fade toward transparency is lowering the alpha (UITweens notes it).
    void NoteFadingOut() { fadeOut_.Note(); }
    bool IsFadingOut() const { return fadeOut_.active(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_ = Color::White();
    FadeOutMark fadeOut_;
    mutable RectTransform* rect_ = nullptr;  // a component's transform never changes
    mutable bool rectLooked_ = false;
};

}  // namespace qf
