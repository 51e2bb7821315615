#pragma once
// Places the children in a grid of equal cells, filling rows (or columns) from startCorner.
// constraint fixes the number of columns or rows; Flexible fits as many as the width allows.
#include "engine/ui/LayoutGroup.h"

namespace qf {

class GridLayoutGroup : public LayoutGroup {
    QF_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    void Reflect(FieldVisitor& v) override;

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() override;
    void Arrange() override;

private:
    void GridSize(int count, int& columns, int& rows);
};

}  // namespace qf
