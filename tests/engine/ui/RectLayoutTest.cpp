/*
 * Checks how a RectTransform turns anchors, offsets and pivot into a place and a size, and how the
 * canvas maps its reference screen to a window. Most tests hang widgets under a 400 x 200 parent
 * whose pivot is its lower-left corner, so a child's local position can be read as its distance
 * from that corner. Values are set through one view of the layout, such as offsets, local
 * position, world position or JSON fields, and read back through another. Changes to the rects
 * show at once, without running a frame; a new window size needs SyncToScreen.
 */
#include "UITestWorld.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

void ExpectVec(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectLayout : public UITestWorld {
protected:
    // A 400 x 200 parent centred on the canvas with its pivot at the lower-left corner.
    RectTransform* Parent() {
        return UI::RectOf(Widget("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0, 0}));
    }
};

TEST_F(RectLayout, AnchorsOffsetsAndPivotPlaceTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size, pivot;
        Vector2 localPosition;  // pivot relative to the parent's pivot (its lower-left corner)
        Vector2 rectSize;
        Vector2 offsetMin, offsetMax;
    };
    // The rect size is the anchor span times the parent size, plus the given size. The position
    // counts from the point that the pivot picks within the anchor span. For the middle half, the
    // size is 0.5 * 400 by 0.5 * 200 = 200 x 100, and pivot (0, 1) picks 0.25 * 400 = 100 and 0.75
    // * 200 = 150. The offsets are the distances of the rect's corners from the matching anchors:
    // in the first row 10 - 25 = -15 and 10 + 25 = 35.
    const Case cases[] = {
        {"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {0.5f, 0.5f},
         {210, 120}, {50, 40}, {-15, 0}, {35, 40}},
        {"lower-left anchor, lower-left pivot", {0, 0}, {0, 0}, {5, 5}, {50, 40}, {0, 0},
         {5, 5}, {50, 40}, {5, 5}, {55, 45}},
        {"upper-right anchor, upper-right pivot", {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {1, 1},
         {390, 190}, {50, 40}, {-60, -50}, {-10, -10}},
        {"stretched both ways, inset 10", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f},
         {200, 100}, {380, 180}, {10, 10}, {-10, -10}},
        {"stretched across the top", {0, 1}, {1, 1}, {0, -30}, {0, 60}, {0.5f, 0.5f},
         {200, 170}, {400, 60}, {0, -60}, {0, 0}},
        {"anchors spanning the middle half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 1},
         {100, 150}, {200, 100}, {0, 0}, {0, 0}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        RectTransform* rt = UI::RectOf(Widget(c.name, parent, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot));
        ExpectVec(Vector2(rt->localPosition()), c.localPosition, std::string(c.name) + ": local position");
        ExpectVec(rt->rect().size(), c.rectSize, std::string(c.name) + ": size");
        ExpectVec(rt->offsetMin(), c.offsetMin, std::string(c.name) + ": offsetMin");
        ExpectVec(rt->offsetMax(), c.offsetMax, std::string(c.name) + ": offsetMax");
        // The rect is expressed relative to its own pivot, so its lower-left corner is at minus
        // pivot times size.
        ExpectVec(rt->rect().min(), -c.pivot * c.rectSize, std::string(c.name) + ": rect origin");
    }
}

TEST_F(RectLayout, OffsetsResizeAStretchedRect) {
    RectTransform* parent = Parent();
    RectTransform* bar = UI::RectOf(Widget("Bar", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    bar->SetOffsetMax(Vector2(-100, -20));  // right edge 100 in, top 20 down
    // The span of 400 x 200 loses 100 at the right and 20 at the top.
    ExpectVec(bar->rect().size(), {300, 180}, "size after offsetMax");
    // Moving the lower-left corner must leave the upper-right one in place, so only the width
    // shrinks, by another 50.
    bar->SetOffsetMin(Vector2(50, 0));
    ExpectVec(bar->rect().size(), {250, 180}, "size after offsetMin");
    ExpectVec(bar->offsetMin(), {50, 0}, "offsetMin kept");
    ExpectVec(bar->offsetMax(), {-100, -20}, "offsetMax kept");
    // Lower-left corner 50 in from the parent's left edge.
    Vector3 corners[4];
    bar->GetWorldCorners(corners);
    Vector3 parentCorners[4];
    parent->GetWorldCorners(parentCorners);
    // Corner 0 is the lower-left one and corner 2 the upper-right one.
    EXPECT_NEAR(corners[0].x - parentCorners[0].x, 50, 1e-3f);
    EXPECT_NEAR(parentCorners[2].y - corners[2].y, 20, 1e-3f);
}

TEST_F(RectLayout, ChildrenFollowWhenTheParentResizes) {
    RectTransform* parent = Parent();
    RectTransform* corner = UI::RectOf(Widget("Corner", parent, {1, 1}, {1, 1}, {0, 0}, {10, 10}));
    RectTransform* fill = UI::RectOf(Widget("Fill", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    parent->SetSizeDelta(Vector2(600, 300));
    ExpectVec(Vector2(corner->localPosition()), {600, 300}, "top-right child");
    ExpectVec(fill->rect().size(), {600, 300}, "stretched child");
    parent->SetPivot(Vector2(0.5f, 0.5f));
    // Local positions count from the parent's pivot. With it moved to the centre, the same corner
    // is now 600 / 2 and 300 / 2 away.
    ExpectVec(Vector2(corner->localPosition()), {300, 150}, "relative to the new pivot");
}

TEST_F(RectLayout, LocalPositionRoundTripsThroughTheAnchoredPosition) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot;
    };
    const Case cases[] = {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                          {{0, 0}, {0, 0}, {0, 0}},
                          {{1, 0}, {1, 1}, {0.2f, 0.7f}},
                          {{0, 1}, {1, 1}, {0.5f, 1}}};
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        RectTransform* rt = UI::RectOf(Widget("W", parent, c.anchorMin, c.anchorMax, {0, 0}, {40, 30}, c.pivot));
        // The anchored position starts at zero, so this is the anchor point itself, and any later
        // move must show up unchanged as the anchored position. For the third case it is (400, 0.7
        // * 200 = 140).
        const Vector3 home = rt->localPosition();
        rt->SetLocalPosition(home + Vector3(25, -15, 3));
        ExpectVec(Vector2(rt->localPosition()), Vector2(home) + Vector2(25, -15), "moved local position");
        // Depth has no counterpart in the two-dimensional anchored position and must survive
        // separately.
        EXPECT_NEAR(rt->localPosition().z, 3, 1e-4f);
        ExpectVec(rt->anchoredPosition(), {25, -15}, "anchored position follows");
        rt->SetAnchoredPosition(Vector2(0, 0));
        ExpectVec(Vector2(rt->localPosition()), Vector2(home), "back home");
        // World moves (what position tweens do) land where asked.
        rt->SetPosition(parent->TransformPoint(Vector3(7, 8, 0)));
        // The parent's pivot is the origin of its local space, so the world point comes back as
        // the same (7, 8), whatever the anchors are.
        ExpectVec(Vector2(rt->localPosition()), {7, 8}, "world move");
    }
}

TEST_F(RectLayout, CanvasScalesTheReferenceScreenToTheWindow) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 768 and height / 1366. For 1080 x 1920 these are 1.4063
    // and 1.4056, so the height decides by a narrow margin. At 384 x 1366 the width gives 0.5, and
    // the canvas becomes 768 x 2732.
    const Case cases[] = {
        {768, 1366, 1.0f},             // the reference screen
        {1080, 1920, 1920.0f / 1366},  // a phone: slightly wider, bound by the height
        {1366, 768, 768.0f / 1366},    // landscape: bound by the height, wide canvas
        {384, 1366, 0.5f},             // narrow: bound by the width, tall canvas
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SyncToScreen();
        RectTransform* rt = UI::RectOf(canvasObject);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(rt->rect().width, c.width / c.scale, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(rt->rect().height, c.height / c.scale, 1e-2f) << c.width << "x" << c.height;
        // Whole reference area visible, and the canvas covers the window exactly.
        EXPECT_GE(rt->rect().width + 1e-2f, 768);
        EXPECT_GE(rt->rect().height + 1e-2f, 1366);
        const Rect screen = rt->GetScreenRect();
        EXPECT_NEAR(screen.x, 0, 1e-2f);
        EXPECT_NEAR(screen.y, 0, 1e-2f);
        EXPECT_NEAR(screen.width, c.width, 1e-2f);
        EXPECT_NEAR(screen.height, c.height, 1e-2f);
    }
}

TEST_F(RectLayout, AWidgetAnchoredToACornerStaysInThatCorner) {
    RectTransform* badge = UI::RectOf(Widget("Badge", nullptr, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}));
    for (auto [w, h] : {std::pair{768, 1366}, std::pair{1200, 1400}, std::pair{540, 1200}}) {
        Screen::SetSize(w, h);
        canvas->SyncToScreen();
        const Rect r = badge->GetScreenRect();
        const float s = Screen::referenceScale();
        // The inset of 10 is in canvas units and has to be scaled to pixels. At 540 x 1200 the
        // scale is about 0.703, so the right edge lies near 532.97.
        EXPECT_NEAR(r.xMax(), w - 10 * s, 0.01f) << w << "x" << h;
        // Screen y grows upward here, so the top edge is measured from the full height.
        EXPECT_NEAR(r.yMax(), h - 10 * s, 0.01f) << w << "x" << h;
        EXPECT_NEAR(r.width, 100 * s, 0.01f);
    }
}

TEST_F(RectLayout, ReparentingKeepsTheWorldPlaceOrTheLayout) {
    RectTransform* a = Parent();
    RectTransform* b = UI::RectOf(Widget("Other", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 200}, {0.5f, 0.5f}));
    RectTransform* child = UI::RectOf(Widget("Child", a, {0, 0}, {0, 0}, {30, 40}, {10, 10}));
    const Vector3 world = child->position();
    // With true the world position is kept and the anchored position is recomputed for the new
    // parent.
    child->SetParent(b, true);
    EXPECT_NEAR(glm::length(child->position() - world), 0, 1e-3f);
    // Under b (centre pivot, 200 x 200) the lower-left anchor is at (-100, -100).
    ExpectVec(child->anchoredPosition(), Vector2(child->localPosition()) + Vector2(100, 100), "anchored under b");
    const Vector2 anchored = child->anchoredPosition();
    // With false the anchored position is kept instead, so the child may land elsewhere in the
    // world.
    child->SetParent(a, false);
    ExpectVec(child->anchoredPosition(), anchored, "layout kept");
    ExpectVec(Vector2(child->localPosition()), anchored, "placed by the layout under a lower-left pivot parent");
}

TEST_F(RectLayout, SceneFieldsSetTheLayout) {
    RectTransform* parent = Parent();
    RectTransform* rt = UI::RectOf(Widget("FromFile", parent));
    const Json fields = Json::parse(R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "offsetMin": [20, -80], "offsetMax": [-20, -10]})");
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(fields, ctx, "rect");
    rt->Reflect(reader);
    reader.FinishRead();
    EXPECT_TRUE(reader.ok());
    // The width is the full 400 less 20 on both sides. Both anchors sit on the top edge, so the
    // height is just -10 - (-80) = 70.
    ExpectVec(rt->rect().size(), {360, 70}, "size from offsets");
    ExpectVec(Vector2(rt->localPosition()), {200, 190}, "top edge 10 down, centred");
    Json out;
    FieldVisitor writer = FieldVisitor::Writer(out, ctx);
    rt->Reflect(writer);
    // The same Reflect call also writes. Size comes out as offsetMax minus offsetMin, (-20 - 20,
    // -10 + 80), though the input never named sizeDelta.
    EXPECT_EQ(out["sizeDelta"], Json::array({-40.0f, 70.0f}));
}

}  // namespace
}  // namespace qf::test
