// Pictures from outside the game: PNG and JPEG files within the limits decode and shrink to fit;
// anything else (missing, too many bytes, a header that claims a huge picture, a broken file, not
// a picture at all) is refused with a reason before or during decoding, and nothing is made.
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Makes its own pictures, writes them to a temporary folder and checks what PictureDecoder makes
// of them. Checkerboard supplies RGBA pixels, Png and Jpeg encode them, and WriteBytes also stores
// damaged data. DecodeFile returns a picture, or null with the reason in the error string, and the
// tests check both outcomes. ProbeSize and FitInside are called directly, on bytes and on a
// texture in memory.
std::vector<uint8_t> Checkerboard(int w, int h) {
    // The cast comes first so that the whole product is computed as size_t, not int.
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* c = &px[(size_t(y) * w + x) * 4];
            // Squares are 8 pixels wide: x = 9, y = 3 gives 1 + 0, which is odd, so the pixel
            // takes the blue values.
            const bool red = ((x / 8) + (y / 8)) % 2 == 0;
            c[0] = red ? 230 : 20;
            c[1] = 40;
            c[2] = red ? 20 : 200;
            c[3] = 255;
        }
    return px;
}

std::string WriteBytes(const test::TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the path is returned. An empty vector leaves an empty file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The temporary pixel vector lives until the end of the full expression, so its data stays valid
// while Encode reads it.
std::vector<uint8_t> Png(int w, int h) { return PngEncoder::Encode(Checkerboard(w, h).data(), w, h); }

std::string Jpeg(const test::TempDir& dir, int w, int h) {
    std::vector<uint8_t> px = Checkerboard(w, h);
    // The surface uses the pixels in px without copying them, so px must outlive it; w * 4 is the
    // length of a row in bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // The name is fixed, so a second call with the same folder overwrites the first photo.
    const std::string path = dir / "photo.jpg";
    EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

TEST(PictureDecoder, PicturesWithinTheLimitsDecodeAndShrinkToFit) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        int fitSide;
        int width, height;
    };
    // The longer side shrinks to fitSide and the other keeps the proportion: 640 x 480 is scaled
    // by 256 / 640 = 0.4, giving 256 x 192. The tall one is ruled by its height, 300 x 256 / 600 =
    // 128. A fitSide of 0 turns the fitting off.
    const Case cases[] = {
        {"a PNG larger than the box", WriteBytes(dir, "big.png", Png(640, 480)), 256, 256, 192},
        {"a tall PNG", WriteBytes(dir, "tall.png", Png(300, 600)), 256, 128, 256},
        {"a small PNG is never enlarged", WriteBytes(dir, "small.png", Png(100, 60)), 256, 100, 60},
        {"without a box the size stays", WriteBytes(dir, "kept.png", Png(640, 480)), 0, 640, 480},
        {"a JPEG photo", Jpeg(dir, 512, 384), 256, 256, 192},
    };
    for (const Case& c : cases) {
        PictureLimits limits;
        limits.fitSide = c.fitSide;
        std::string error;
        auto picture = PictureDecoder::DecodeFile(c.path, limits, error);
        // Ends the test on null, since the picture is dereferenced right after.
        ASSERT_NE(picture, nullptr) << c.what << ": " << error;
        EXPECT_EQ(picture->width(), c.width) << c.what;
        EXPECT_EQ(picture->height(), c.height) << c.what;
        EXPECT_EQ(picture->pixels().size(), size_t(c.width) * c.height * 4) << c.what;
    }
}

TEST(PictureDecoder, ShrinkingAveragesThePixels) {
    Texture stripes(4, 2);
    std::vector<uint8_t>& px = stripes.mutablePixels();
    for (int i = 0; i < 8; ++i) {
        // The width of 4 is even, so both rows begin with white and the stripes run down the
        // columns.
        const bool white = i % 2 == 0;
        px[size_t(i) * 4 + 0] = px[size_t(i) * 4 + 1] = px[size_t(i) * 4 + 2] = white ? 255 : 0;
        px[size_t(i) * 4 + 3] = 255;
    }
    auto half = PictureDecoder::FitInside(stripes, 2);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    // Each 2 x 2 block holds two white and two black pixels: 510 / 4 = 127.5. Picking a single
    // pixel instead would give 0 or 255.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(half->pixels()[k], 128, 1);
    EXPECT_EQ(half->pixels()[3], 255);
}

TEST(PictureDecoder, BadAndHugePicturesAreRefusedWithAReason) {
    test::TempDir dir;
    std::vector<uint8_t> truncated = Png(64, 64);
    // The first half keeps the PNG's opening bytes, so the file is recognised and fails only as a
    // broken picture.
    truncated.resize(truncated.size() / 2);
    // A valid PNG whose header claims 20000 x 20000 pixels: refused before anything is decoded.
    std::vector<uint8_t> claimsHuge = Png(8, 8);
    // 20000 is 0x4e20, stored with the highest byte first. In a PNG the width starts at byte 16,
    // after the 8-byte signature and the length and type of the first chunk, and the height at
    // byte 20.
    const uint8_t side[4] = {0x00, 0x00, 0x4e, 0x20};
    std::copy(side, side + 4, claimsHuge.begin() + 16);
    std::copy(side, side + 4, claimsHuge.begin() + 20);
    PictureLimits tight;
    tight.maxFileBytes = 1000;
    struct Case {
        const char* what;
        std::string path;
        PictureLimits limits;
        const char* reason;
    };
    // Each row expects its own reason, so a refusal on other grounds fails too. The text file
    // shows that the content decides, not the .png ending.
    const Case cases[] = {
        {"a missing file", dir / "none.png", {}, "no such picture file"},
        {"an empty file", WriteBytes(dir, "empty.png", {}), {}, "not a PNG or JPEG picture"},
        {"a text file", dir.Write("notes.png", "these are not pixels"), {}, "not a PNG or JPEG picture"},
        {"a cut-off PNG", WriteBytes(dir, "cut.png", truncated), {}, "a broken picture"},
        {"a header claiming a huge picture", WriteBytes(dir, "huge.png", claimsHuge), {}, "20000 x 20000 pixels"},
        {"more bytes than allowed", WriteBytes(dir, "heavy.png", Png(200, 200)), tight, "larger than the 1000"},
        {"a folder", dir.path(), {}, "no such picture file"},
    };
    for (const Case& c : cases) {
        // New for each case, so a reason left by the one before cannot match.
        std::string error;
        EXPECT_EQ(PictureDecoder::DecodeFile(c.path, c.limits, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PictureDecoder, HeadersGiveFormatAndSize) {
    test::TempDir dir;
    int w = 0, h = 0;
    // Unequal sides, here and in the JPEG, would reveal width and height being swapped.
    const std::vector<uint8_t> png = Png(33, 17);
    EXPECT_EQ(PictureDecoder::ProbeSize(png.data(), png.size(), w, h), PictureDecoder::Format::Png);
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 17);
    std::ifstream in(Jpeg(dir, 40, 24), std::ios::binary);
    const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(PictureDecoder::ProbeSize(jpeg.data(), jpeg.size(), w, h), PictureDecoder::Format::Jpeg);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 24);
    // A JPEG states its size in a frame header that follows other segments, and these 20 bytes end
    // before it. The start still looks like a JPEG, but without a size the answer is None.
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 20);
    EXPECT_EQ(PictureDecoder::ProbeSize(cut.data(), cut.size(), w, h), PictureDecoder::Format::None);
}

}  // namespace
}  // namespace qf
