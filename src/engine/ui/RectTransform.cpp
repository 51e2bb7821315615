/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a size and a local position inside the
 * parent's rect. The setters store their value and call Apply, which recomputes this rect and, if
 * its size or pivot changed, its RectTransform children. Reading rect() goes through Refresh,
 * which brings the parents up to date first and reapplies a rect whose parent or parent version is
 * not the one last seen. The local position is an output of the layout, so setting it directly is
 * worked back into anchoredPosition.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"

namespace qf {
namespace {
// Versions come from one counter so that a new parent never looks like an old one.
uint64_t g_rectVersions = 0;
}  // namespace

void RectTransform::Reflect(FieldVisitor& v) {
    // Fields are read into locals so they can be applied below in a fixed order, whatever order
    // the visitor delivers them in.
    Vector2 aMin = anchorMin_, aMax = anchorMax_, piv = pivot_, pos = anchoredPosition_, size = sizeDelta_;
    Vector2 oMin = offsetMin(), oMax = offsetMax();
    Vector3 local = localPosition(), euler = localEulerAngles(), scale = localScale();
    float z = local.z;
    v.Field("anchorMin", aMin);
    v.Field("anchorMax", aMax);
    v.Field("pivot", piv);
    v.Field("anchoredPosition", pos);
    v.Field("sizeDelta", size);
    v.Field("offsetMin", oMin);
    v.Field("offsetMax", oMax);
    v.Field("z", z);
    v.Field("localPosition", local);
    v.Field("localEulerAngles", euler);
    v.Field("localScale", scale);
    if (!v.isReading()) return;
    // Anchors and pivot first: offsets and positions are relative to them.
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = piv;
    anchoredPosition_ = pos;
    sizeDelta_ = size;
    Apply();
    if (v.wasRead("offsetMin")) SetOffsetMin(oMin);
    if (v.wasRead("offsetMax")) SetOffsetMax(oMax);
    // Takes x and y from the position just laid out, so only the depth changes.
    if (v.wasRead("z")) SetLocalPosition(Vector3(Vector2(localPosition()), z));
    // The local position is derived from the layout: it only counts when the layout is not given
    // (a copy carries both, and its layout must win under a new parent).
    if (v.wasRead("localPosition") && !v.wasRead("anchoredPosition") && !v.wasRead("offsetMin") && !v.wasRead("offsetMax"))
        SetLocalPosition(local);
    if (v.wasRead("localEulerAngles")) SetLocalEulerAngles(euler);
    if (v.wasRead("localScale")) SetLocalScale(scale);
}

const RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    // The cast is repeated only when the parent pointer differs from the one last looked up.
    if (p != parentLooked_) {
        parentLooked_ = p;
        parentRect_ = p ? dynamic_cast<const RectTransform*>(p) : nullptr;
    }
    return parentRect_;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The point between the anchors at the pivot's fraction. For a parent from -200 to 200,
    // anchors 0.25 to 0.75 and pivot 0 this is -200 + 400 * 0.25 = -100.
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Refresh() const {
    const RectTransform* p = parentRect();
    // The parent must be current before its version is compared, or a change further up would go
    // unnoticed.
    if (p) p->Refresh();
    if (!applied_ || p != seenParent_ || (p && p->rectVersion_ != seenParentVersion_))
        const_cast<RectTransform*>(this)->Apply();
}

void RectTransform::Apply() {
    const RectTransform* p = parentRect();
    if (p) p->Refresh();
    const Rect pr = p ? p->rect() : Rect{};
    // Recorded before the children are laid out: their Apply refreshes this rect, which would
    // still look stale and enter Apply again.
    seenParent_ = p;
    seenParentVersion_ = p ? p->rectVersion_ : 0;
    applied_ = true;

    // A parent 400 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 380.
    const Vector2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector3 current = localPosition();
    const Vector3 wanted(AnchorReference(pr) + anchoredPosition_, current.z);
    // Calls the base setter on purpose: the override would recompute anchoredPosition and call
    // Apply again.
    if (wanted != current) Transform::SetLocalPosition(wanted);
    // Children depend on this rect's size and pivot, not on its place, so a plain move stops here.
    // Size and version are stored before the loop because the children read both.
    if (size != size_ || pivot_ != appliedPivot_) {
        size_ = size;
        appliedPivot_ = pivot_;
        rectVersion_ = ++g_rectVersions;
        for (Transform* child : children())
            if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
    }
}

Rect RectTransform::rect() const {
    Refresh();
    // The pivot is the local origin: a 100 x 40 rect with pivot (0.5, 0) starts at (-50, 0).
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::SetAnchorMin(const Vector2& a) {
    anchorMin_ = a;
    Apply();
}
void RectTransform::SetAnchorMax(const Vector2& a) {
    anchorMax_ = a;
    Apply();
}
// Changes both anchors with one Apply, so children are not laid out for a half-changed state.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetPivot(const Vector2& p) {
    pivot_ = p;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& p) {
    anchoredPosition_ = p;
    Apply();
}
void RectTransform::SetSizeDelta(const Vector2& s) {
    sizeDelta_ = s;
    Apply();
}

void RectTransform::SetOffsetMin(const Vector2& o) {
    // Moves the lower-left corner and leaves offsetMax alone. Raising offsetMin.x by 10 with pivot
    // 0.5 narrows the rect by 10 and shifts the pivot by 5.
    const Vector2 d = o - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (Vector2(1) - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& o) {
    // The mirror case: the size grows by the difference and the pivot follows by its own fraction,
    // which leaves offsetMin unchanged.
    const Vector2 d = o - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = ParentRect();
    // Takes off what the anchors already span: for 300 in a 400 wide parent with anchors 0.25 to
    // 0.75, sizeDelta becomes 100.
    sizeDelta_[i] = size - pr.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

void RectTransform::Stretch() {
    anchorMin_ = Vector2(0, 0);
    anchorMax_ = Vector2(1, 1);
    anchoredPosition_ = Vector2(0, 0);
    sizeDelta_ = Vector2(0, 0);
    pivot_ = Vector2(0.5f, 0.5f);
    Apply();
}

void RectTransform::SetLocalPosition(const Vector3& p) {
    // Apply's formula solved for anchoredPosition, so that Apply arrives at the same x and y
    // again. The base call is what stores z, which Apply only carries over.
    anchoredPosition_ = Vector2(p) - AnchorReference(ParentRect());
    Transform::SetLocalPosition(p);
    Apply();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    parentLooked_ = nullptr;
    parentRect_ = nullptr;
    // Keeping the world pose means keeping the pivot where it is; otherwise the layout values stay
    // and the rect lands where they put it in the new parent.
    if (worldPositionStays) SetLocalPosition(localPosition());
    else Apply();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Matrix4& m = localToWorldMatrix();
    corners[0] = Vector3(m * Vector4(r.xMin(), r.yMin(), 0, 1));
    corners[1] = Vector3(m * Vector4(r.xMin(), r.yMax(), 0, 1));
    corners[2] = Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1));
    corners[3] = Vector3(m * Vector4(r.xMax(), r.yMin(), 0, 1));
}

Rect RectTransform::GetScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPoint) const {
    // Intersect the view ray (along +Z) with the rect's plane, then go to local space.
    const Matrix4& m = localToWorldMatrix();
    const Vector3 origin(m[3]);
    const Vector3 normal = glm::normalize(Vector3(m[2]));
    Vector3 onPlane(screenPoint, origin.z);
    // A rect seen edge-on has no single crossing with the ray, and dividing by normal.z would blow
    // up; the depth of the rect's origin is used then.
    if (std::abs(normal.z) > 1e-6f) {
        // Solves the plane equation for the depth at this screen point; for an unrotated rect that
        // is simply origin.z.
        const float t = glm::dot(origin - Vector3(screenPoint, 0), normal) / normal.z;
        onPlane = Vector3(screenPoint, t);
    }
    return Vector2(glm::inverse(m) * Vector4(onPlane, 1));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    const Rect r = rect();
    const Vector2 p = ScreenToLocalPoint(screenPoint);
    // Tested in local space, so rotated and scaled rects are hit by their true shape. Points on
    // the border count as inside.
    return p.x >= r.xMin() && p.y >= r.yMin() && p.x <= r.xMax() && p.y <= r.yMax();
}

bool RectTransform::drawsOwnGraphic() const { return !mask_ || mask_->showMaskGraphic; }

QF_REGISTER_COMPONENT(RectTransform);

}  // namespace qf
