/*
 * Measures and places children in a row or a column with one body of code: axis_ indexes the
 * vector component along the stack and 1 - axis_ the one across it. PreferredSize adds up what the
 * children need, while Arrange fits them into the rect the group actually has. Both choose a
 * child's base size by the same rule, so a change to one has to be made in the other.
 */
#include "engine/ui/StackLayoutGroup.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include <algorithm>

namespace qf {

void StackLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.Field("spacing", spacing);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("reverseArrangement", reverseArrangement);
}

Vector2 StackLayoutGroup::PreferredSizeOf(RectTransform* child) {
    if (auto* t = child->gameObject()->GetComponent<Text>()) return {t->preferredWidth(), t->preferredHeight()};
    return child->rect().size();
}

// Sizes add up along the axis, while across it the largest child counts. A row of 30x10 and 20x40
// with spacing 5 needs 55x40 plus padding.
Vector2 StackLayoutGroup::PreferredSize() {
    const std::vector<RectTransform*>& kids = Children();
    Vector2 total(0);
    const bool control[2] = {childControlWidth, childControlHeight};
    for (RectTransform* k : kids) {
        const Vector2 own = k->rect().size();
        const Vector2 pref = PreferredSizeOf(k);
        const Vector2 s(control[0] ? pref.x : own.x, control[1] ? pref.y : own.y);
        total[axis_] += s[axis_];
        total[1 - axis_] = std::max(total[1 - axis_], s[1 - axis_]);
    }
    if (kids.size() > 1) total[axis_] += spacing * static_cast<float>(kids.size() - 1);
    return total + Vector2(padding.horizontal(), padding.vertical());
}

void StackLayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<RectTransform*>& kids = Children();
    if (kids.empty()) return;
    const Rect r = self->rect();
    const Vector2 inner(r.width - padding.horizontal(), r.height - padding.vertical());
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int a = axis_, cross = 1 - axis_;

    // Sizes first, then the extra space along the axis.
    float used = spacing * static_cast<float>(kids.size() - 1);
    // One buffer shared by every stack group to save allocations; its contents hold only during
    // this call, so Arrange must not run on two threads or re-enter itself.
    static std::vector<Vector2> sizes;
    sizes.clear();
    for (RectTransform* k : kids) {
        const Vector2 own = k->rect().size();
        const Vector2 pref = PreferredSizeOf(k);
        Vector2 s(control[0] ? pref.x : own.x, control[1] ? pref.y : own.y);
        // Filling the cross direction needs control as well as expand; expand alone leaves the
        // child's cross size as it is.
        if (control[cross] && expand[cross]) s[cross] = inner[cross];
        used += s[a];
        sizes.push_back(s);
    }
    // Children that do not fit give zero here, so they run past the end instead of being shrunk.
    const float extra = std::max(0.0f, inner[a] - used);
    if (control[a] && expand[a])
        for (Vector2& s : sizes) s[a] += extra / static_cast<float>(sizes.size());
    // Leftover space goes into the children when the group controls their size, else into the
    // gaps. With 100 inside, three children of 20 and spacing 5, the extra is 30: either each
    // child grows to 30, or each gap becomes 20. A single child has no gap, and testing for that
    // avoids dividing by zero.
    const float gap = (!control[a] && expand[a] && kids.size() > 1) ? spacing + extra / static_cast<float>(kids.size() - 1)
                                                                     : spacing;
    float block = gap * static_cast<float>(kids.size() - 1);
    for (const Vector2& s : sizes) block += s[a];
    const Vector2 align = AlignmentFactors();
    // Alignment moves the whole block by a share of the space still free; once expansion has used
    // that space up, it has no effect along the axis.
    float pen = (a == 0 ? padding.left : padding.top) + std::max(0.0f, inner[a] - block) * align[a];
    for (size_t n = 0; n < kids.size(); ++n) {
        // Only the order of placing is reversed; the index still pairs each child with its own
        // size.
        const size_t i = reverseArrangement ? kids.size() - 1 - n : n;
        const Vector2 s = sizes[i];
        const float crossPos = (cross == 0 ? padding.left : padding.top) + (inner[cross] - s[cross]) * align[cross];
        if (a == 0) Place(kids[i], pen, crossPos, s.x, s.y);
        else Place(kids[i], crossPos, pen, s.x, s.y);
        pen += s[a] + gap;
    }
}

}  // namespace qf
