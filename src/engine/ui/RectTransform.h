#pragma once
// The transform of a UI object: a rectangle laid out inside its parent's rectangle.
//
// Anchors (normalized points of the parent rect, min and max) say which part of the parent the
// rect follows; the pivot (normalized point of the rect itself) is the rect's origin: the object's
// local position is its pivot's place relative to the parent's pivot, and rotation and scale turn
// around it. anchoredPosition is the pivot's offset from the anchor reference point, sizeDelta what
// the rect adds to the anchors' span. offsetMin/offsetMax are the same layout seen as the distances
// of the lower-left and upper-right corners from their anchors.
//
// Setting localPosition (directly, through SetPosition or a tween) moves anchoredPosition so the
// widget lands there. Under a screen-space canvas, world coordinates are screen pixels.
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace qf {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask2D;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
    QF_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    void Reflect(FieldVisitor& v) override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }

    void SetAnchorMin(const Vector2& a);
    void SetAnchorMax(const Vector2& a);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // Keeps anchoredPosition, so the rect moves around the new pivot.
    void SetPivot(const Vector2& p);
    void SetAnchoredPosition(const Vector2& p);
    void SetSizeDelta(const Vector2& s);
    void SetOffsetMin(const Vector2& o);
    void SetOffsetMax(const Vector2& o);
    // Makes the rect `size` wide (or high) whatever the anchors span.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Fills the parent: anchors (0,0)-(1,1), both offsets zero.
    void Stretch();

    // The rect in local space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    void SetLocalPosition(const Vector3& p) override;

    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen area covered (bounding box of the world corners, pixels, origin bottom-left).
    Rect GetScreenRect() const;
    // A screen point in this rect's local space (on the plane of the rect).
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // Changes whenever this rect's size or pivot changes (caches of children and widgets).
    uint64_t rectVersion() const { return rectVersion_; }

    // UI components on this object, kept by the components themselves while enabled.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return canvasGroup_; }
    Canvas* canvas() const { return canvas_; }
    bool clipsChildren() const { return clipCount_ > 0; }
    // False when a Mask here hides its own graphic (showMaskGraphic off).
    bool drawsOwnGraphic() const;

    // Brings the local position and size up to date with the parent's rect (done on every change;
    // needed only after creating a rect under a parent without setting any of its values).
    void Refresh() const;

protected:
    void Awake() override { Apply(); }
    void OnParentChanged(bool worldPositionStays) override;

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class Canvas;
    friend class Mask;
    friend class RectMask2D;
    friend class UIMeshEffect;

    Rect ParentRect() const;
    const RectTransform* parentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Apply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};

    Vector2 size_{-1, -1};              // size at the last Apply
    Vector2 appliedPivot_{-1, -1};      // pivot at the last Apply
    uint64_t rectVersion_ = 0;
    mutable const Transform* parentLooked_ = nullptr;  // the parent whose type was looked up
    mutable const RectTransform* parentRect_ = nullptr;
    const RectTransform* seenParent_ = nullptr;
    uint64_t seenParentVersion_ = 0;
    bool applied_ = false;

    Graphic* graphic_ = nullptr;
    CanvasGroup* canvasGroup_ = nullptr;
    Canvas* canvas_ = nullptr;
    int clipCount_ = 0;
    Mask* mask_ = nullptr;
    int meshEffects_ = 0;
};

}  // namespace qf
