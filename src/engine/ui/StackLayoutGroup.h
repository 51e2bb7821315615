#pragma once
// Base of HorizontalLayoutGroup and VerticalLayoutGroup: the children in a row or a column,
// `spacing` apart. With childControlWidth/Height the group sets that size of each child (its
// preferred size: a text's own extent, else its current size); with childForceExpandWidth/Height
// the children share out the remaining space along the row or fill the cross direction.
#include "engine/ui/LayoutGroup.h"

namespace qf {

class StackLayoutGroup : public LayoutGroup {
public:
    void Reflect(FieldVisitor& v) override;

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    Vector2 PreferredSize() override;
    void Arrange() override;

    // A child's own wish for its size.
    static Vector2 PreferredSizeOf(RectTransform* child);

protected:
    explicit StackLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0: a row, 1: a column
};

}  // namespace qf
