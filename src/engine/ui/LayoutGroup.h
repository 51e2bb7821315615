#pragma once
// Base of components that place their active children (GridLayoutGroup, HorizontalLayoutGroup,
// VerticalLayoutGroup). Children are anchored to the group's upper-left corner and positioned
// every layout pass; inactive children are left out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"
#include <vector>

namespace qf {

class RectTransform;

class LayoutGroup : public Component {
public:
    void Reflect(FieldVisitor& v) override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children need, padding included.
    virtual Vector2 PreferredSize() = 0;
    virtual void Arrange() = 0;

    RectTransform* rectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The active RectTransform children, in sibling order.
    const std::vector<RectTransform*>& Children();
    // Puts a child's upper-left corner at (x, y) below the group's upper-left corner, sized w x h.
    static void Place(RectTransform* child, float x, float y, float w, float h);
    // childAlignment as fractions: 0 left / top, 0.5 centre, 1 right / bottom.
    Vector2 AlignmentFactors() const;

private:
    std::vector<RectTransform*> children_;
};

}  // namespace qf
