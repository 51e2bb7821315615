/*
 * Lays children out in equal cells. GridSize turns the child count and the constraint into columns
 * and rows; PreferredSize and Arrange both rely on it, so the size asked for and the placement
 * agree for the same rect. Children run along startAxis first, and startCorner then mirrors the
 * cell indices.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace qf {

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("startCorner", startCorner);
    v.Field("startAxis", startAxis);
    v.Field("constraint", constraint);
    v.Field("constraintCount", constraintCount);
}

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) {
    // At least 1, because the counts below are divided by it.
    const int fixed = std::max(1, constraintCount);
    const Rect r = rectTransform()->rect();
    auto fit = [n](float space, float cell, float gap) {
        if (cell + gap <= 0) return std::max(1, n);  // cells without size all fit
        // n cells have only n - 1 gaps, hence the extra gap: cells of 100 with gap 10 in 320 give
        // 330 / 110 = 3. The small addition keeps rounding from losing a cell that fits exactly.
        const float count = std::floor((space + gap + 0.001f) / (cell + gap));
        // Bounded before the cast, since a huge float does not fit an int.
        return count < 1 ? 1 : count > 100000 ? 100000 : static_cast<int>(count);
    };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            rows = std::max(1, (n + columns - 1) / columns);
            return;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = std::max(1, (n + rows - 1) / rows);
            return;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = std::min(std::max(1, n), fit(r.width - padding.horizontal(), cellSize.x, spacing.x));
                rows = std::max(1, (n + columns - 1) / columns);
            } else {
                rows = std::min(std::max(1, n), fit(r.height - padding.vertical(), cellSize.y, spacing.y));
                columns = std::max(1, (n + rows - 1) / rows);
            }
            return;
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    const int n = static_cast<int>(Children().size());
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // GridSize reports at least one cell; an empty group asks for its padding alone.
    if (n == 0) rows = columns = 0;
    return {padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<RectTransform*>& kids = Children();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    const Rect r = self->rect();
    const Vector2 block(columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    const Vector2 align = AlignmentFactors();
    // The space left over is shared out by the alignment factor. It is negative when the block is
    // larger than the rect, and the grid then sticks out.
    const float x0 = padding.left + (r.width - padding.horizontal() - block.x) * align.x;
    const float y0 = padding.top + (r.height - padding.vertical() - block.y) * align.y;
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int c = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Odd corner values are the right ones, 2 and above the lower ones. With 5 children in 3
        // columns from UpperRight, the last two land in columns 2 and 1, so the gap is on the
        // left.
        if (corner % 2 == 1) c = columns - 1 - c;
        if (corner >= 2) row = rows - 1 - row;
        Place(kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

QF_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace qf
