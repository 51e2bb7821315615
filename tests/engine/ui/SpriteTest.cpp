/*
 * Looks sprites up by name, first in the real asset directory and then in temporary directories
 * filled with damaged files. A damaged picture gives a placeholder, a missing one gives null, and
 * a bad sidecar value costs only that value; each case also logs an error. The resource root is
 * shared by the whole process, so a test that moves it puts it back before ending.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "support/TempDir.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

namespace qf {
namespace {

TEST(Sprites, TheGeneratedSetLoadsWithBorders) {
    Resources::SetRoot(QF_ASSETS_DIR);
    for (const char* name : {"white", "circle", "panel", "button_green", "star_filled", "star_empty", "coin", "diamond",
                             "energy", "arrow", "clock", "padlock"}) {
        auto s = Sprite::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_FALSE(s->isPlaceholder) << name;
        EXPECT_GT(s->rect.width, 0) << name;
    }
    // The sprite and the texture of the same name are one picture.
    EXPECT_EQ(Sprite::Find("coin")->texture, Resources::Load<Texture>("coin"));
    auto panel = Sprite::Find("panel");
    EXPECT_GT(panel->border.x, 0);
    EXPECT_EQ(Sprite::Find("coin")->border, Vector4(0));
    // A white pixel is white and opaque.
    const auto& px = Sprite::Find("white")->texture->pixels();
    // Pixels are four bytes each, so index 0 is the first pixel's red and index 3 its alpha.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255);
}

TEST(Sprites, ABadPictureIsAnErrorAndAPlaceholder) {
    test::TempDir dir;
    dir.Write("sprites/broken.png", "this is not a picture");
    // A real PNG header with its data cut off.
    const char head[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    dir.Write("sprites/truncated.png", std::string_view(head, sizeof head));
    dir.Write("sprites/truncated.json", "{ not json");
    Resources::SetRoot(dir.path());
    LogCapture capture;
    for (const char* name : {"broken", "truncated"}) {
        auto s = Sprite::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->isPlaceholder);
        EXPECT_EQ(s->texture->width(), 8);
    }
    EXPECT_TRUE(capture.Contains("broken.png", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("truncated.png", LogLevel::Error));
    // No file at all gives null, unlike a file that exists but cannot be read.
    EXPECT_EQ(Sprite::Find("missing"), nullptr);
    EXPECT_TRUE(capture.Contains("missing", LogLevel::Error));
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
}

TEST(Sprites, BadSidecarValuesAreReportedAndIgnored) {
    test::TempDir dir;
    dir.Write("sprites/w.json", R"({"border": "wide", "pivot": [0, 1]})");
    // A valid picture leaves the sidecar as the only thing wrong. copy_file creates no
    // directories, so the sidecar has to be written first to bring sprites/ into being.
    std::filesystem::copy_file(std::filesystem::path(QF_ASSETS_DIR) / "sprites" / "white.png", dir / "sprites/w.png");
    Resources::SetRoot(dir.path());
    LogCapture capture;
    auto s = Sprite::Find("w");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isPlaceholder);
    EXPECT_EQ(s->border, Vector4(0));
    // The pivot stands in the same sidecar as the bad border and is still taken.
    EXPECT_EQ(s->pivot, Vector2(0, 1));
    EXPECT_TRUE(capture.Contains("border", LogLevel::Error));
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
}

}  // namespace
}  // namespace qf
