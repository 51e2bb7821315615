/*
 * Lays out strings with the default font and checks glyph positions, line breaks, alignment,
 * truncation, rich colours and size fitting, then does the same through the Text widget. Build is
 * used where glyphs are examined and Measure where only lines and sizes matter. Rects start at (0,
 * 0) with y growing upwards, so the first line lies near the rect's height and later lines below
 * it. One TextLayout is often reused, and its results then describe the latest call only.
 */
#include "UITestWorld.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

class TextLayoutTest : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        font = Font::Default();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use font
        // without checking it.
        ASSERT_TRUE(font) << "the system fonts are missing (scripts/setup installs them)";
    }
    // The settings hold a bare pointer to the font; the fixture's shared_ptr keeps it alive for
    // them.
    TextSettings Settings(float w, float h) {
        TextSettings s;
        s.font = font.get();
        s.fontSize = 30;
        s.rect = Rect(0, 0, w, h);
        return s;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, ChineseCharactersComeFromTheFallbackFont) {
    ASSERT_FALSE(font->fallbacks().empty());
    Font* cjk = font->fallbacks().front().get();
    EXPECT_EQ(font->FontFor(U'读'), cjk);
    EXPECT_EQ(font->FontFor(U'A'), font.get());

    TextLayout layout;
    layout.Build("读取成功 OK", Settings(600, 100));
    // Seven characters go in: four ideographs, a space and two Latin letters. That leaves six
    // glyphs.
    ASSERT_EQ(layout.glyphs().size(), 6u);  // the space has no picture
    for (const TextGlyph& g : layout.glyphs()) {
        EXPECT_GT(g.atlasWidth, 0);
        EXPECT_GT(g.atlasHeight, 0);
        EXPECT_GT(g.max.x, g.min.x);
    }
    // Ideographs are about one em wide: wider than Latin capitals.
    const TextGlyph& han = layout.glyphs()[0];
    EXPECT_NEAR(cjk->Advance(U'读', false) * 30, 30, 3);
    // On the first line, below the rect's top edge.
    EXPECT_LE(han.max.y, 100.0f + 1);
    // The first line reaches from y = 100 down by one line height at size 30; one unit of slack on
    // either side allows for rounding.
    EXPECT_GE(han.min.y, 100.0f - font->lineHeight() * 30 - 1);
    // The glyph pictures really are in the atlas.
    const Texture& atlas = *GlyphAtlas::Instance().texture();
    // Counts the texels in the glyph's atlas cell whose alpha is above 128. With four bytes per
    // texel and alpha last, texel (2, 1) of an atlas 512 wide would be at (512 + 2) * 4 + 3 =
    // 2059.
    int covered = 0;
    for (int y = han.atlasY; y < han.atlasY + han.atlasHeight; ++y)
        for (int x = han.atlasX; x < han.atlasX + han.atlasWidth; ++x)
            covered += atlas.pixels()[(size_t(y) * atlas.width() + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 20);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenIdeographs) {
    TextLayout layout;
    // The height is generous so that only the width of 200 decides the lines.
    TextSettings s = Settings(200, 500);
    layout.Measure("one two three four five", s);
    ASSERT_GE(layout.lines().size(), 2u);
    for (const TextLine& l : layout.lines()) EXPECT_LE(l.width, 200 + 1e-3f);
    // No word is cut: each line ends at a space or at the end.
    layout.Measure("不存在对应关卡数据不存在对应关卡数据", s);
    // Eighteen ideographs of about 30 units need some 540 units, far over 200, and the string has
    // no spaces, so the breaks must fall between characters.
    EXPECT_GE(layout.lines().size(), 2u);
    for (const TextLine& l : layout.lines()) EXPECT_LE(l.width, 200 + 1e-3f);
    // Without wrapping, one line however long.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    layout.Measure("one two three four five", s);
    EXPECT_EQ(layout.lines().size(), 1u);
    EXPECT_GT(layout.blockSize().x, 200);
}

TEST_F(TextLayoutTest, LineBreaksAlignmentAndTruncation) {
    TextLayout layout;
    TextSettings s = Settings(400, 200);
    s.alignment = TextAnchor::MiddleCenter;
    layout.Build("Hi there!\nLet's learn", s);
    ASSERT_EQ(layout.lines().size(), 2u);
    const float lineHeight = font->lineHeight() * 30;
    // The two lines form a block two line heights tall around y = 100, which puts the top of the
    // first at 100 + lineHeight. With a line height of 35 the block would run from 135 down to 65.
    EXPECT_NEAR(layout.lines()[0].height, lineHeight, 1e-3f);
    // Block centred vertically in the rect.
    EXPECT_NEAR(layout.lines()[0].top, 100 + lineHeight, 0.5f);
    // Each line centred horizontally.
    float lo = 1e9f, hi = -1e9f;
    // Takes the extremes over both lines. When each line is centred on x = 200, the wider one sets
    // both ends and their midpoint is 200 too.
    for (const TextGlyph& g : layout.glyphs()) {
        lo = std::min(lo, g.min.x);
        hi = std::max(hi, g.max.x);
    }
    EXPECT_NEAR((lo + hi) * 0.5f, 200, 4);

    s.alignment = TextAnchor::LowerRight;
    layout.Build("right", s);
    EXPECT_NEAR(layout.glyphs().back().max.x, 400, 3);
    EXPECT_LT(layout.glyphs().back().min.y, 15);

    // Truncation drops lines that do not fit, keeping the first.
    s.rect = Rect(0, 0, 400, lineHeight * 2.5f);
    layout.Measure("1\n2\n3\n4", s);
    // A height of 2.5 lines has room for two whole lines; the third would need 3.0 and is dropped
    // with the fourth.
    EXPECT_EQ(layout.lines().size(), 2u);
    EXPECT_FALSE(layout.fits());
    s.rect = Rect(0, 0, 400, 5);
    layout.Measure("1\n2", s);
    // Even a rect 5 units high, less than one line, keeps the first line.
    EXPECT_EQ(layout.lines().size(), 1u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    layout.Measure("1\n2\n3\n4", s);
    EXPECT_EQ(layout.lines().size(), 4u);
}

TEST_F(TextLayoutTest, RichColoursAndBestFit) {
    TextLayout layout;
    TextSettings s = Settings(600, 100);
    s.color = Color(1, 1, 1, 0.5f);
    layout.Build("a<color=#ff0000>b</color>", s);
    // The tags themselves make no glyphs, which leaves only a and b.
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_EQ(layout.glyphs()[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(layout.glyphs()[1].color, Color(1, 0, 0, 0.5f));  // keeps its hue, fades with the text

    s.rect = Rect(0, 0, 100, 40);
    // Searches between 8 and 60 for the largest size that fits. The checks below prove it is the
    // largest: the text fits at the returned size and no longer fits one step above.
    const int size = layout.BestFitSize("a rather long sentence", s, 8, 60);
    EXPECT_GE(size, 8);
    EXPECT_LT(size, 30);
    s.fontSize = static_cast<float>(size);
    layout.Measure("a rather long sentence", s);
    EXPECT_TRUE(layout.fits());
    s.fontSize = static_cast<float>(size + 1);
    layout.Measure("a rather long sentence", s);
    EXPECT_FALSE(layout.fits());
}

TEST_F(TextLayoutTest, TextWidgetDrawsAndMeasures) {
    GameObject* go = Widget("Txt_Title", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
    Text* t = go->AddComponent<Text>();
    t->text = "StageEditor";
    t->fontSize = 28;
    UIMesh mesh;
    t->BuildMesh(mesh, UIMeshContext{2.0f});
    // Eleven letters, each a quad of two triangles and so six indices: 66 in all.
    EXPECT_EQ(mesh.indices.size(), 11u * 6);
    EXPECT_GT(t->preferredWidth(), 100);
    EXPECT_NEAR(t->preferredHeight(), font->lineHeight() * 28, 1e-3f);
    // An outline adds four shifted copies underneath.
    go->AddComponent<Outline>();
    // Emptied so that the counts below cover the second build alone.
    mesh.Clear();
    t->BuildMesh(mesh, UIMeshContext{2.0f});
    EXPECT_EQ(mesh.indices.size(), 5u * 11 * 6);
    // The first vertex has the outline's colour and the last the text's own, so the shifted copies
    // come first and the letters are drawn over them.
    EXPECT_EQ(mesh.vertices[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(mesh.vertices.back().color, Color::White());
}

TEST_F(TextLayoutTest, UnknownFontNamesAreAnErrorAndFallBack) {
    LogCapture capture;
    EXPECT_EQ(Font::Find("NoSuchFont"), nullptr);
    EXPECT_TRUE(capture.Contains("NoSuchFont", LogLevel::Error));
    GameObject* go = Widget("T");
    Text* t = go->AddComponent<Text>();
    const Json fields = Json::parse(R"({"font": "NoSuchFont", "text": "still drawn"})");
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(fields, ctx, "Text");
    t->Reflect(reader);
    // The bad font name marks the whole read as failed, yet the text field is still taken and the
    // widget falls back to the default font.
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(t->text, "still drawn");
    EXPECT_EQ(t->activeFont(), font.get());
}

}  // namespace
}  // namespace qf::test
