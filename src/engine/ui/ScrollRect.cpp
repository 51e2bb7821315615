/*
 * Moves a content rect behind a view by dragging, gliding and springing back. UpdateBounds
 * measures both rects in the view's local space, and CalculateOffset tells from those bounds how
 * far the content must move to cover the view again, so the bounds have to be fresh before it is
 * asked. The drag handlers place the content directly, while LateUpdate runs inertia and the
 * pull-back when no drag is on, estimates velocity during one, and reports changes through
 * onValueChanged. Normalized positions are a second way in and out, based on the same bounds.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include <cmath>
#include <limits>

namespace qf {
namespace {
// How far content may show past its edge for a given pull: it grows ever more slowly towards
// viewSize. A pull of 100 in a view of 200 gives about 43. The sign follows the pull.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the elastic pull-back).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True once the step reaches or passes the target; it then stops there with no speed left
    // instead of swinging to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("velocity", velocity);
    v.Method("StopMovement", this, &ScrollRect::StopMovement);
}

// Without a viewport of its own, the object's own rect serves as the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    viewBounds_ = view->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // Going through world corners takes in the content's scale and rotation; the bounds are the
    // box around the turned corners.
    for (const Vector3& w : corners) {
        const Vector2 p(view->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Content smaller than the view counts as view-sized, placed by the content's pivot.
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 piv = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Grows the bounds away from the pivot. Content from -100 to 0 with pivot 0 in a view
            // from -100 to 100 becomes -100 to 100, its left edge staying in place.
            centre[a] -= excess[a] * (piv[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    contentBounds_ = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

// Returns the correction needed after the content has moved by delta, or 0 on an axis that is
// covered or locked. UpdateBounds makes the content at least view-sized, so gaps at both ends do
// not occur together.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.xMin() - min.x, maxOffset = viewBounds_.xMax() - max.x;
        // A content edge at -80 in a view starting at -100 leaves a gap of 20, so the offset is
        // -20. The small tolerance keeps rounding from counting as a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds_.yMin() - min.y, maxOffset = viewBounds_.yMax() - max.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) {
        c->SetAnchoredPosition(p);
        // Later steps of the same frame compare against the bounds, which must follow the move.
        UpdateBounds();
    }
}

// Pressing on gliding content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity = Vector2(0); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view || !content) return;
    UpdateBounds();
    pointerStart_ = view->ScreenToLocalPoint(e.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || !view || !content) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so corrections made on
    // the way do not add up.
    Vector2 position = contentStart_ + (view->ScreenToLocalPoint(e.position) - pointerStart_);
    // The bounds describe the content where it is now, so the delta is the step from there, not
    // from contentStart_.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already put the content back at the edge; this gives part of the pull
        // back. With an offset of -100 in a view of 200, it ends about 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

// Velocity is left as it is, so LateUpdate can carry the content on.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new drag begins.
    dragging_ = false;
    velocity = Vector2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0));
    if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                // The target is the position that closes the gap; the current velocity feeds the
                // spring, so a fast glide runs on past the edge before it turns.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity[a] = speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity left after one second: at 0.1, a speed
                // of 1000 drops to 100. Raising it to dt makes that independent of the frame rate.
                velocity[a] *= std::pow(std::max(0.0f, decelerationRate), dt);
                if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        // Corrects the planned position before it is applied, so clamped content does not show a
        // gap for a frame.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the last recorded position, as it is updated further down;
        // this block has to stay ahead of that.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends the new value in to smooth out jerky input: a 0.02 s frame takes 20% of it, and
        // frames of 0.1 s or more take it whole.
        velocity = glm::mix(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // The first pass only records the state, so listeners hear of changes and not of the initial
    // layout.
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 n(0);
    for (int a = 0; a < 2; ++a) {
        const float cs = contentBounds_.size()[a], vs = viewBounds_.size()[a];
        const float cmin = contentBounds_.min()[a], vmin = viewBounds_.min()[a];
        // With nothing to scroll the division would be by zero or close to it, so the result is
        // just one end or the other.
        if (cs <= vs + 1e-4f) n[a] = vmin > cmin ? 1.0f : 0.0f;
        else n[a] = (vmin - cmin) / (cs - vs);
    }
    return n;
}

// Values are not limited to 0..1 here; others place the content beyond its edges.
void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of normalizedPosition: 0.75 with 200 hidden and a view starting at -100 puts the
    // content's edge at -250.
    const float wantedMin = viewBounds_.min()[axis] - value * hidden;
    Vector3 local = c->localPosition();
    const float newLocal = local[axis] + wantedMin - contentBounds_.min()[axis];
    // A difference too small to see neither moves the content nor stops a glide.
    if (std::fabs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        c->SetLocalPosition(local);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

QF_REGISTER_COMPONENT(ScrollRect);

}  // namespace qf
