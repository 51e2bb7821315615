#include "UITestWorld.h"

namespace qf::test {
namespace {

// A 400 x 400 viewport with a 400 x 2000 content anchored at its top.
class ScrollView : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        GameObject* view = Widget("ScrollView", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = Widget("Content", view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1});
        content = UI::RectOf(c);
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        item = Box("Item", {0, -100}, {200, 80}, c->transform());
        item->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        UI::RectOf(item->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    }
    // Presses at the centre, moves up by `dy` reference units over `steps` frames, lets go.
    void Drag(float dy, int steps = 5) {
        Vector2 p = ScreenPoint({0, 0});
        PressAt(p);
        for (int i = 0; i < steps; ++i) {
            p.y += dy / steps;
            MoveTo(p);
        }
        ReleaseAt(p);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Image* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollView, DraggingMovesTheContentAndDoesNotClick) {
    Drag(300);
    EXPECT_GT(content->anchoredPosition().y, 250);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(content->anchoredPosition().x, 0);  // vertical only
}

TEST_F(ScrollView, ATapStillClicksTheItem) {
    Vector2 at = ScreenPoint({0, 100});
    ClickAt(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollView, InertiaGlidesOnAndSlowsDown) {
    Drag(300);
    const float released = content->anchoredPosition().y;
    const float v0 = scroll->velocity.y;
    EXPECT_GT(v0, 100);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(content->anchoredPosition().y, released + 10);
    EXPECT_LT(scroll->velocity.y, v0 * 0.5f);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity, Vector2(0));
}

TEST_F(ScrollView, StopMovementAndDisablingStandStill) {
    Drag(300);
    scroll->StopMovement();
    const float y = content->anchoredPosition().y;
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, y, 1e-3f);

    // Switched off: drags do nothing; switched on again it scrolls.
    scroll->decelerationRate = 0;
    scroll->SetEnabled(false);
    content->SetOffsetMin(Vector2(0, -1000));
    content->SetOffsetMax(Vector2(0, 1000));
    // The content's top offset 1000 above the viewport's top, as a jump to a place in the list.
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 1e-3f);
    const float parked = content->anchoredPosition().y;
    Drag(200);
    Frame();
    EXPECT_EQ(content->anchoredPosition().y, parked);
    scroll->decelerationRate = 0.135f;
    scroll->SetEnabled(true);
    Drag(100);
    EXPECT_GT(content->anchoredPosition().y, parked + 50);
}

TEST_F(ScrollView, ElasticContentSpringsBackInside) {
    Drag(-300);  // pulled down past the top
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -300);  // rubber band: less than the finger moved
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollView, NormalizedPositionRunsFromBottomToTop) {
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top of the content in view
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1600, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);
}

TEST_F(ScrollView, ItemsOutsideTheViewportCannotBeClicked) {
    content->SetAnchoredPosition(Vector2(0, 400));  // the item is above the viewport now
    std::string error;
    EXPECT_FALSE(UIEvents::Click(item->gameObject(), &error));
    EXPECT_NE(error.find("clipped out of view by 'Canvas/ScrollView'"), std::string::npos) << error;
}

}  // namespace
}  // namespace qf::test
