/*
 * Shared ground of the layout groups: being enabled registers the group with UILayout, and being
 * disabled takes it out again. Subclasses read their input from Children and write their result
 * through Place.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace qf {

void LayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::OnEnable() { UILayout::Register(this); }
void LayoutGroup::OnDisable() { UILayout::Unregister(this); }

const std::vector<RectTransform*>& LayoutGroup::Children() {
    // One buffer is reused, so the returned reference holds its contents just until the next call.
    children_.clear();
    for (Transform* t : transform()->children())
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && t->gameObject()->activeSelf()) children_.push_back(rt);
    return children_;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
    const Vector2 corner(0, 1);
    if (child->anchorMin() != corner || child->anchorMax() != corner) child->SetAnchors(corner, corner);
    const Vector2 size(w, h);
    if (child->sizeDelta() != size) child->SetSizeDelta(size);
    const Vector2 piv = child->pivot();
    // Anchored y grows upward, hence the minus. With x 10, y 20, a 100 x 40 child and a centred
    // pivot this gives (60, -40).
    const Vector2 pos(x + w * piv.x, -(y + h * (1 - piv.y)));
    if (child->anchoredPosition() != pos) child->SetAnchoredPosition(pos);
}

Vector2 LayoutGroup::AlignmentFactors() const {
    const int a = static_cast<int>(childAlignment);
    // Relies on the anchors being numbered row by row, three to a row: 5 gives (1, 0.5).
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

}  // namespace qf
