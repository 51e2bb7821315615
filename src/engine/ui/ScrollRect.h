#pragma once
// A scroll view: dragging inside the viewport moves `content`; after the finger lets go the
// content glides on (inertia), slowing by decelerationRate per second, and springs back inside the
// viewport (Elastic) or stops at the edges (Clamped). Scroll on real time.
//
// Stop the glide with StopMovement(); switch scrolling off and on with SetEnabled (a disabled
// scroll view ignores drags and stands still).
#include "engine/core/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ListenerList.h"
#include "engine/core/Component.h"

namespace qf {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    QF_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    void Reflect(FieldVisitor& v) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{0, 0};      // reference units per second
    ListenerList<Vector2> onValueChanged;

    void StopMovement() { velocity = Vector2(0); }
    bool isDragging() const { return dragging_; }

    // 0 = left / bottom edge of the content in view, 1 = right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedAxis(float value, int axis);

    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{0, 0};
    bool hasPrev_ = false;
};

}  // namespace qf
