/*
 * Checks the triangles an Image builds when filled, sliced or keeping its aspect, and the texture
 * coordinates a sprite hands out. The mesh tests change an image's fields directly and build the
 * mesh by hand, so no frame has to run before a check. Placement is judged by the bounding box,
 * coverage by the triangle area or by testing single points.
 */
#include "UITestWorld.h"
#include "engine/render/Texture.h"

namespace qf::test {
namespace {

class ImageGeometry : public UITestWorld {
protected:
    // A 200 x 100 image with its pivot at the lower-left, so local coordinates start at 0.
    Image* MakeImage() {
        GameObject* go = Widget("Img", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0});
        return go->AddComponent<Image>();
    }
    UIMesh Mesh(Image* img) {
        UIMesh m;
        img->BuildMesh(m, UIMeshContext{});
        return m;
    }
    // The box starts inside out and the vertices pull it into shape. A mesh without vertices
    // leaves it that way, so its size would come out negative.
    static void Bounds(const UIMesh& m, Vector2& lo, Vector2& hi) {
        lo = Vector2(1e9f);
        hi = Vector2(-1e9f);
        for (const UIVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
    }
};

TEST_F(ImageGeometry, HorizontalAndVerticalFillsCoverTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 lo, hi;
    };
    // Origin 0 starts at the left or bottom edge, origin 1 at the opposite one. Vertical from
    // origin 1 at 0.6 keeps the upper 60 of 100, hence y from 40 to 100.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {0, 0}, {50, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}},
        {Image::FillMethod::Horizontal, 0, 1.0f, {0, 0}, {200, 100}},
        {Image::FillMethod::Vertical, 0, 0.6f, {0, 0}, {200, 60}},
        {Image::FillMethod::Vertical, 1, 0.6f, {0, 40}, {200, 100}},
        {Image::FillMethod::Horizontal, 0, 1.7f, {0, 0}, {200, 100}},  // clamped
    };
    Image* img = MakeImage();
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const UIMesh m = Mesh(img);
        Vector2 lo, hi;
        Bounds(m, lo, hi);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-3f);
        // The box alone would also fit a mesh with holes or overlapping quads, so the area has to
        // match too.
        EXPECT_NEAR(m.Area(), (c.hi.x - c.lo.x) * (c.hi.y - c.lo.y), 1e-2f);
    }
    img->fillAmount = 0;
    EXPECT_TRUE(Mesh(img).indices.empty());
}

TEST_F(ImageGeometry, RadialFillsSweepFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float areaShare;     // of the whole rect
        Vector2 mustCover;   // a normalized point inside the filled part (or -1: none)
        Vector2 mustNotCover;
    };
    // Share and amount are equal in each row because the sweep follows the stretched rect. An
    // eighth from the bottom centre reaches the lower-left corner: a triangle of 100 x 50 / 2 =
    // 2500 out of 20000. A true 45 degree angle would cover only 1250.
    const Case cases[] = {
        // Radial360 from the bottom, clockwise: first the lower-left, then the left...
        {Image::FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.1f}, {0.7f, 0.1f}},
        {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.1f, 0.4f}, {0.1f, 0.6f}},
        {Image::FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0.2f, 0.9f}, {0.8f, 0.5f}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.9f, 0.4f}, {0.1f, 0.4f}},
        {Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.9f, 0.6f}, {0.1f, 0.6f}},
        {Image::FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0.9f, 0.9f}, {0.9f, 0.1f}},
        {Image::FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.9f, 0.1f}, {-1, -1}},
        // Radial180 from the bottom edge, clockwise: the left half first.
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        // Radial90 around the lower-left corner, clockwise: from the top edge down.
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
    };
    Image* img = MakeImage();
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        const UIMesh m = Mesh(img);
        EXPECT_NEAR(m.Area() / (200 * 100), c.areaShare, 1e-3f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
        // Scales a 0..1 point to local units and looks for a triangle that holds it. The area
        // can't tell a clockwise quarter from a counter-clockwise one; this can.
        auto covers = [&](Vector2 n) {
            const Vector2 p = n * Vector2(200, 100);
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const Vector2 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                              d = m.vertices[m.indices[t + 2]].position;
                auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
                const float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
                // Accepting either sign keeps the check independent of the winding order. A point
                // exactly on an edge counts as covered.
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
            }
            return false;
        };
        EXPECT_TRUE(covers(c.mustCover)) << "method " << int(c.method) << " amount " << c.amount;
        if (c.mustNotCover.x >= 0) {
            EXPECT_FALSE(covers(c.mustNotCover)) << "method " << int(c.method) << " amount " << c.amount;
        }
    }
}

TEST_F(ImageGeometry, SlicedKeepsCornersAndStretchesTheMiddle) {
    auto tex = std::make_shared<Texture>(96, 96);
    Image* img = MakeImage();
    // The border reads left 20, bottom 10, right 30, top 40. The inner cuts of the 200 x 100 rect
    // therefore fall at x = 20 and 170 and at y = 10 and 60.
    img->sprite = Sprite::Create(tex, Rect(0, 0, 96, 96), {0.5f, 0.5f}, 100, Vector4(20, 10, 30, 40));
    img->type = Image::Type::Sliced;
    UIMesh m = Mesh(img);
    EXPECT_EQ(m.indices.size(), 9u * 6);
    std::vector<float> xs, ys;
    for (const UIVertex& v : m.vertices) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    for (float x : {0.0f, 20.0f, 170.0f, 200.0f}) EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
    for (float y : {0.0f, 10.0f, 60.0f, 100.0f}) EXPECT_NE(std::find(ys.begin(), ys.end(), y), ys.end()) << y;
    EXPECT_NEAR(m.Area(), 200 * 100, 1e-2f);
    img->fillCenter = false;
    // The missing middle spans 20 to 170 by 10 to 60, which leaves 20000 - 7500 = 12500.
    EXPECT_NEAR(Mesh(img).Area(), 200 * 100 - 150 * 50, 1e-2f);
    // Borders larger than the rect shrink to fit.
    UI::RectOf(img->gameObject())->SetSizeDelta(Vector2(25, 25));
    img->fillCenter = true;
    m = Mesh(img);
    // The borders add up to 50 on both axes, twice the room there is; unshrunk corners would
    // overlap and raise the area above 625.
    EXPECT_NEAR(m.Area(), 25 * 25, 1e-2f);
}

TEST_F(ImageGeometry, PreserveAspectAndNativeSize) {
    auto tex = std::make_shared<Texture>(64, 32);
    Image* img = MakeImage();  // 200 x 100
    img->sprite = Sprite::Create(tex, Rect(0, 0, 64, 32));
    // The default 200 x 100 already has the sprite's 2:1 shape and would hide the effect, so the
    // rect is made square first.
    UI::RectOf(img->gameObject())->SetSizeDelta(Vector2(200, 200));
    img->preserveAspect = true;
    Vector2 lo, hi;
    Bounds(Mesh(img), lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 200, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 100, 1e-3f);
    img->SetNativeSize();
    EXPECT_EQ(UI::RectOf(img->gameObject())->rect().size(), Vector2(64, 32));
}

TEST_F(ImageGeometry, SpriteUvsPointIntoItsAreaOfTheTexture) {
    auto tex = std::make_shared<Texture>(200, 100);
    // The lower-left 100 x 50 of the picture; texture coordinates start at the top-left.
    auto sprite = Sprite::Create(tex, Rect(0, 0, 100, 50));
    // v = 1 - y / 100 here: the bottom edge gives 1, the sprite's top edge at 50 gives 0.5.
    EXPECT_EQ(sprite->UV({0, 0}), Vector2(0, 1));
    EXPECT_EQ(sprite->UV({1, 1}), Vector2(0.5f, 0.5f));
}

}  // namespace
}  // namespace qf::test
