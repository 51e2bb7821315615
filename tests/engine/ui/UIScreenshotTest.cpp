// The UI drawn by the real renderer in a window on a private Xvfb display: widgets land where their
// layout says, texts (Latin and Chinese) put glyphs on screen, fills, clips and fades show.
#include "support/ScreenshotWindow.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBatcher.h"
#include <gtest/gtest.h>
#include <memory>

namespace qf {
namespace {

constexpr int kWidth = 240, kHeight = 427;  // about a third of the reference screen

using test::Picture;

// The number of matching pixels and the box around them. With no match the box stays inside out,
// min at 1e9 and max at -1e9, so it means something only when count is above zero.
struct Blob {
    int count = 0;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};  // pixels from the bottom-left
};

// Collects the pixels of an area that satisfy pred, which receives a pointer to the pixel's colour
// bytes. The area's edges are cut to whole pixels: 10.6 to 20.9 scans columns 10 to 19.
template <class Pred>
Blob Find(const Picture& p, const Rect& area, Pred pred) {
    Blob b;
    // Clamping to the picture keeps p.At in range when a widget's rect reaches past the screen.
    for (int y = std::max(0, int(area.yMin())); y < std::min(p.h, int(area.yMax())); ++y)
        for (int x = std::max(0, int(area.xMin())); x < std::min(p.w, int(area.xMax())); ++x) {
            if (!pred(p.At(x, y))) continue;
            ++b.count;
            b.min = glm::min(b.min, Vector2(x, y));
            // The upper edge is the far side of the pixel, so max - min is a width: a single match
            // at (5, 7) gives min (5, 7), max (6, 8) and a width of 1.
            b.max = glm::max(b.max, Vector2(x + 1, y + 1));
        }
    return b;
}

// Makes a test for a colour within a tolerance on each channel, ignoring alpha. Near(255, 0, 0)
// takes red from 215 up and green and blue up to 40. The values are captured by copy because the
// lambda outlives the call.
auto Near(int r, int g, int b, int tolerance = 40) {
    return [=](const uint8_t* c) {
        return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
    };
}
// All three channels must exceed 100, so greys and white pass while pure red, green or blue does
// not.
auto Bright() {
    return [](const uint8_t* c) { return c[0] > 100 && c[1] > 100 && c[2] > 100; };
}

// Gives each test its own window and a scene with a black background and one canvas. Tests add
// widgets, call Draw once and then search the picture.
class UIScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(window_.Start(kWidth, kHeight, &why)) << why;
        ASSERT_EQ(Screen::width(), kWidth);
        // Makes sure the pictures come from the real batcher and not from another builder left in
        // the hook.
        ASSERT_EQ(g_uiDrawListBuilder, &UIBatcher::Build);
        UIEvents::Reset();
        scene_ = std::make_unique<Scene>("ui screenshots");
        Camera* cam = scene_->CreateGameObject("Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        // The tests count on black behind the widgets, both for transparent corners and for the
        // colour of a half-faded red.
        cam->backgroundColor = Color::Black();
        canvas_ = UI::CreateCanvas(*scene_, "Canvas");
    }
    void TearDown() override {
        // The scene goes while the window is still running. GoogleTest also calls TearDown after a
        // skipped SetUp, when scene_ is still null, and reset() accepts that.
        scene_.reset();
        window_.Stop();
    }

    // Uses one point as both anchors, so size is the widget's real size in reference units and
    // does not stretch with the parent. The pivot lands at the anchor plus pos: anchor and pivot
    // {1, 1} with pos 0 tuck the widget into the top-right corner.
    GameObject* Widget(const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = UI::CreateWidget(*scene_, name, parent ? parent : canvas_->transform());
        RectTransform* rt = UI::RectOf(go);
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    Picture Draw() {
        Picture p = window_.Draw(*scene_);
        // A non-fatal check, because GoogleTest's fatal ones need a function returning void.
        EXPECT_FALSE(p.empty());
        return p;
    }
    Rect All() const { return Rect(0, 0, float(kWidth), float(kHeight)); }
    // Screen pixels per reference unit. Widgets are placed in reference units and pictures
    // measured in pixels, so expected lengths are multiplied by this.
    float Scale() const { return Screen::referenceScale(); }

    test::ScreenshotWindow window_;
    std::unique_ptr<Scene> scene_;
    GameObject* canvas_ = nullptr;
};

TEST_F(UIScreenshots, ImagesAnchoredToCornersAppearInThoseCorners) {
    Widget("TopRight", {1, 1}, {1, 1}, {0, 0}, {100, 100})->AddComponent<Image>()->color = Color::Red();
    Widget("BottomLeft", {0, 0}, {0, 0}, {20, 20}, {100, 60})->AddComponent<Image>()->color = Color::Green();
    const Picture p = Draw();
    const float s = Scale();
    const Blob red = Find(p, All(), Near(255, 0, 0));
    EXPECT_NEAR(red.max.x, kWidth, 1);
    EXPECT_NEAR(red.max.y, kHeight, 1);
    // With a scale of 0.3125 the edge would be at 240 - 31.25 = 208.75, between two pixels; the
    // 1.5 pixel tolerance absorbs such rounding.
    EXPECT_NEAR(red.min.x, kWidth - 100 * s, 1.5f);
    EXPECT_NEAR(red.min.y, kHeight - 100 * s, 1.5f);
    const Blob green = Find(p, All(), Near(0, 255, 0));
    EXPECT_NEAR(green.min.x, 20 * s, 1.5f);
    EXPECT_NEAR(green.min.y, 20 * s, 1.5f);
    // The far edges are offset plus size: 20 + 100 = 120 across and 20 + 60 = 80 up.
    EXPECT_NEAR(green.max.x, 120 * s, 1.5f);
    EXPECT_NEAR(green.max.y, 80 * s, 1.5f);
}

TEST_F(UIScreenshots, TextsPutTheirGlyphsOnScreen) {
    GameObject* latin = Widget("Latin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {700, 200});
    Text* a = latin->AddComponent<Text>();
    a->text = "QUIVERFALL";
    a->fontSize = 110;
    a->alignment = TextAnchor::MiddleCenter;
    GameObject* chinese = Widget("Chinese", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {700, 200});
    Text* b = chinese->AddComponent<Text>();
    b->text = "读取成功";
    b->fontSize = 130;
    b->alignment = TextAnchor::MiddleCenter;
    b->color = Color(1, 1, 0, 1);
    const Picture p = Draw();
    const Rect top = UI::RectOf(latin)->GetScreenRect(), bottom = UI::RectOf(chinese)->GetScreenRect();
    const Blob letters = Find(p, top, Bright());
    const Blob ideographs = Find(p, bottom, Near(255, 255, 0, 60));
    // Strokes cover part of each text's area, not all of it, and nothing lands between them.
    EXPECT_GT(letters.count, top.width * top.height * 0.05f);
    // The upper bound catches a solid block drawn in place of letters, the lower one a text that
    // hardly shows.
    EXPECT_LT(letters.count, top.width * top.height * 0.6f);
    EXPECT_GT(ideographs.count, bottom.width * bottom.height * 0.05f);
    EXPECT_LT(ideographs.count, bottom.width * bottom.height * 0.6f);
    // The band between the two rects, pulled in by 2 pixels at each end so that edge pixels of the
    // texts do not count.
    EXPECT_EQ(Find(p, Rect(0, bottom.yMax() + 2, float(kWidth), top.yMin() - bottom.yMax() - 4), Bright()).count, 0);
    // Centred: the ink is about as far from the left edge as from the right.
    EXPECT_NEAR(letters.min.x, kWidth - letters.max.x, 4);
}

TEST_F(UIScreenshots, FillsClipsAndFadesShow) {
    // Half a horizontal fill.
    Image* bar = Widget("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {600, 60})->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    bar->color = Color::Blue();
    // A big picture in a small clipped viewport.
    GameObject* view = Widget("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    view->AddComponent<RectMask2D>();
    // Three times the viewport's size, so without clipping the green would measure 600 units and
    // not 200.
    Widget("Big", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}, view->transform())->AddComponent<Image>()->color = Color::Green();
    // A faded group: red at half alpha over black.
    GameObject* faded = Widget("Faded", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {200, 100});
    faded->AddComponent<Image>()->color = Color::Red();
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;

    const Picture p = Draw();
    const float s = Scale();
    const Blob blue = Find(p, All(), Near(0, 0, 255));
    EXPECT_NEAR(blue.max.x - blue.min.x, 300 * s, 1.5f);
    // The bar is 600 wide and centred, so its left end is 300 left of the middle. Blue starting
    // there shows that the fill grows from the left.
    EXPECT_NEAR(blue.min.x, kWidth / 2.0f - 300 * s, 1.5f);
    const Blob green = Find(p, All(), Near(0, 255, 0));
    EXPECT_NEAR(green.max.x - green.min.x, 200 * s, 1.5f);
    EXPECT_NEAR(green.max.y - green.min.y, 200 * s, 1.5f);
    // Half of 255 over black is about 128.
    const Blob halfRed = Find(p, All(), Near(128, 0, 0, 20));
    // The leeway is roughly the rectangle's outline in pixels, since edge pixels may fall either
    // way. At a scale of 0.3125 that is about 1953 pixels, give or take 191.5.
    EXPECT_NEAR(halfRed.count, 200 * s * 100 * s, 200 * s * 2 + 100 * s * 2 + 4);
}

TEST_F(UIScreenshots, SlicedButtonsKeepTheirCorners) {
    auto sprite = Sprite::Find("button_green");
    ASSERT_TRUE(sprite);
    Image* wide = Widget("Wide", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 200})->AddComponent<Image>();
    wide->sprite = sprite;
    wide->type = Image::Type::Sliced;
    const Picture p = Draw();
    const Rect r = UI::RectOf(wide->gameObject())->GetScreenRect();
    // The rounded corner stays transparent (black background) while the middle of the edges is filled.
    const uint8_t* corner = p.At(int(r.xMin()) + 1, int(r.yMax()) - 2);
    // Taken at the middle of the top edge, 3 pixels down. Only the green channel is compared, as
    // the sprite is green on a black background.
    const uint8_t* edge = p.At(int(r.center().x), int(r.yMax()) - 3);
    EXPECT_LT(corner[1], 60);
    EXPECT_GT(edge[1], 100);
    // A lower threshold than for the edge, so that darker border pixels count towards the full
    // extent.
    const Blob drawn = Find(p, All(), [](const uint8_t* c) { return c[1] > 40; });
    EXPECT_NEAR(drawn.max.x - drawn.min.x, r.width, 2);
    EXPECT_NEAR(drawn.max.y - drawn.min.y, r.height, 2);
}

}  // namespace
}  // namespace qf
