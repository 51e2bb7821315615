/*
 * Checks where the grid, vertical and horizontal layout groups put their children, and how a
 * ContentSizeFitter sizes a list to its content. Each test builds a group with children, runs a
 * frame so that the layout is applied, and then reads the rects back. Settings changed later need
 * another frame before positions are read.
 */
#include "UITestWorld.h"

namespace qf::test {
namespace {

class LayoutGroups : public UITestWorld {
protected:
    // Screen-independent: the position of a child's upper-left corner below the group's.
    static Vector2 TopLeft(RectTransform* group, RectTransform* child) {
        Vector3 g[4], c[4];
        group->GetWorldCorners(g);
        child->GetWorldCorners(c);
        // Corner 1 is the upper-left one. The y difference is turned round, so a larger value
        // means further down.
        return {c[1].x - g[1].x, g[1].y - c[1].y};
    }
};

TEST_F(LayoutGroups, AGridPlacesCellsInRows) {
    GameObject* grid = Widget("BowGrid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 800});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = Vector2(150, 180);
    layout->spacing = Vector2(10, 20);
    layout->padding.left = 5;
    layout->padding.top = 7;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(UI::RectOf(Widget(std::to_string(i + 1), grid->transform())));
    cells[3]->gameObject()->SetActive(false);  // left out
    Frame();
    RectTransform* g = UI::RectOf(grid);
    // Three columns fit: 5 + 3 * 150 + 2 * 10 = 475 of 500, while a fourth would need 635. Columns
    // start 160 apart, at 5, 165 and 325.
    EXPECT_EQ(TopLeft(g, cells[0]), Vector2(5, 7));
    EXPECT_EQ(TopLeft(g, cells[1]), Vector2(165, 7));
    EXPECT_EQ(TopLeft(g, cells[2]), Vector2(325, 7));
    // The inactive fourth cell takes no slot, so the fifth one opens the second row at 7 + 180 +
    // 20 = 207.
    EXPECT_EQ(TopLeft(g, cells[4]), Vector2(5, 207));
    EXPECT_EQ(cells[0]->rect().size(), Vector2(150, 180));

    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    Frame();
    EXPECT_EQ(TopLeft(g, cells[2]), Vector2(5, 207));
    // Four active cells in two columns make two rows, so the preferred size is 315 x 387.
    EXPECT_EQ(layout->PreferredSize(), Vector2(5 + 2 * 150 + 10, 7 + 2 * 180 + 20));
}

TEST_F(LayoutGroups, ContentFitsAVerticalListOfTexts) {
    GameObject* list = Widget("List", nullptr, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 10}, {0.5f, 1});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlHeight = true;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (const char* s : {"one", "two\nlines", "three"}) {
        GameObject* row = Widget(s, list->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 10});
        row->AddComponent<Text>()->text = s;
        rows.push_back(UI::RectOf(row));
    }
    Frame();
    const float line = rows[0]->rect().height;
    // The rows were created 10 high; a larger value shows that the group has taken over the height
    // from the text.
    EXPECT_GT(line, 10);
    EXPECT_NEAR(rows[1]->rect().height, 2 * line, 1e-3f);
    RectTransform* l = UI::RectOf(list);
    // The rows take 1 + 2 + 1 lines plus two gaps of 10. The third starts below three lines and
    // both gaps.
    EXPECT_NEAR(l->rect().height, 4 * line + 20, 1e-3f);
    EXPECT_NEAR(TopLeft(l, rows[2]).y, 3 * line + 20, 1e-3f);
}

TEST_F(LayoutGroups, ARowSpreadsOutWhenAskedTo) {
    GameObject* bar = Widget("Tabs", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childForceExpandWidth = true;
    row->childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> tabs;
    for (const char* n : {"BtnBow", "BtnArrow", "BtnAim"}) tabs.push_back(UI::RectOf(Widget(n, bar->transform())));
    Frame();
    RectTransform* b = UI::RectOf(bar);
    // The width of 600 is shared equally by three tabs, so the third starts at 2 * 200 = 400.
    EXPECT_NEAR(tabs[0]->rect().width, 200, 1e-3f);
    EXPECT_NEAR(TopLeft(b, tabs[2]).x, 400, 1e-3f);
    EXPECT_NEAR(TopLeft(b, tabs[1]).y, 0, 1e-3f);  // 100 high in a 100 high row
}

}  // namespace
}  // namespace qf::test
