// The avatar chooser in the game scene: four built-in pictures and a fifth from a picture file,
// picked in the chooser or dropped on the window. The picture is scaled so its larger side is 256,
// shown on the fifth picture, kept as face.data in the data directory and shown again after a
// restart; a bad or huge picture file is an error line and changes nothing, and a broken face.data
// at start-up leaves the built-in picture.
#include "support/MatchUIWorld.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIMainMenuPanel.h"
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qf::test {
namespace {

constexpr const char* kMenu = "UIManager/UIMainMenuPanel";
std::string Menu(const std::string& part) { return std::string(kMenu) + "/" + part; }
std::string Picture(int n) { return Menu("FacePanel/Img_BG/BtnFaceList/" + std::to_string(n)); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Avatar : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        Past();
    }
    void Past() {
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // A plain picture of one colour, written as a PNG file.
    std::string PictureFile(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = 255;
        }
        const std::vector<uint8_t> png = PngEncoder::Encode(px.data(), w, h);
        const std::string path = directory + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return path;
    }
    Sprite* SpriteOf(const std::string& path) {
        GameObject* go = Find(path);
        Image* image = go ? go->GetComponent<Image>() : nullptr;
        return image ? image->sprite.get() : nullptr;
    }
    Sprite* Shown() { return SpriteOf(Menu("ImgTop/BtnChooseFace/ImgPlayerFace")); }
    Sprite* Fifth() { return SpriteOf(Picture(5)); }
    bool Marked(int n) { return Showing(Picture(n) + "/ImgChoose"); }
    std::string FaceFile() { return directory + "/face.data"; }
    // The avatar chooser, picture 5, and the chooser answering `path`.
    void PickFifth(const std::optional<std::string>& path) {
        if (!Showing(Menu("FacePanel"))) Click(Menu("ImgTop/BtnChooseFace"));
        Click(Picture(5));
        picker().Answer(path);
        Step();
    }
    // The green of a picture's middle pixel.
    static int GreenOf(const Sprite* s) {
        if (!s || !s->texture) return -1;
        const Texture& t = *s->texture;
        return t.pixels()[(size_t(t.height() / 2) * t.width() + t.width() / 2) * 4 + 1];
    }
};

TEST_F(Avatar, PictureFiveFromAFileSurvivesARestart) {
    EXPECT_EQ(Shown()->name(), "face_1");
    const std::string photo = PictureFile("me.png", 300, 400, 30, 200, 60);
    Click(Menu("ImgTop/BtnChooseFace"));
    EXPECT_TRUE(Marked(1));
    PickFifth(photo);
    ASSERT_EQ(picker().requests().size(), 1u);
    EXPECT_EQ(picker().requests()[0].title, "选择图片");
    EXPECT_EQ(picker().requests()[0].mimeType, "image/png");
    EXPECT_TRUE(Marked(5));
    EXPECT_FALSE(Marked(1));
    // The picture shrinks to 192 x 256; the fifth picture shows its 180 x 215 part.
    ASSERT_NE(Fifth(), nullptr);
    EXPECT_EQ(Fifth()->texture->width(), 192);
    EXPECT_EQ(Fifth()->texture->height(), 256);
    EXPECT_EQ(Fifth()->rect.width, 180);
    EXPECT_EQ(Fifth()->rect.height, 215);
    EXPECT_EQ(GreenOf(Fifth()), 200);
    std::string error;
    auto stored = PictureDecoder::DecodeFile(FaceFile(), {}, error);
    ASSERT_NE(stored, nullptr) << error;
    EXPECT_EQ(stored->width(), 192);
    EXPECT_EQ(stored->height(), 256);
    EXPECT_EQ(save().playerData.Face, 1) << "the avatar changes with OK only";

    Click(Menu("FacePanel/Img_BG/BtnFaceOK"));
    EXPECT_EQ(PreferenceStore::Current().GetInt("Face", 0), 5);
    EXPECT_EQ(Shown(), Fifth());

    Restart();
    Past();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Shown()->name(), "face_add");
    EXPECT_EQ(GreenOf(Shown()), 200);
    EXPECT_EQ(Shown(), Fifth());
}

TEST_F(Avatar, ABadOrHugePictureChangesNothing) {
    const std::string first = PictureFile("first.png", 256, 256, 10, 120, 10);
    PickFifth(first);
    Click(Menu("FacePanel/Img_BG/BtnFaceOK"));
    const std::string kept = ReadAll(FaceFile());
    ASSERT_FALSE(kept.empty());
    Sprite* fifth = Fifth();

    // A PNG whose header claims 20000 x 20000 pixels, a cut-off picture, a text, a file too big.
    std::string huge = ReadAll(PictureFile("huge.png", 8, 8, 1, 2, 3));
    huge.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));
    std::ofstream(directory + "/huge.png", std::ios::binary) << huge;
    const std::string cut = ReadAll(PictureFile("cut.png", 64, 64, 1, 2, 3)).substr(0, 60);
    std::ofstream(directory + "/cut.png", std::ios::binary) << cut;
    std::ofstream(directory + "/notes.png") << "not a picture";
    std::ofstream(directory + "/heavy.png", std::ios::binary) << std::string(17 * 1024 * 1024, '\x89');
    for (const char* name : {"huge.png", "cut.png", "notes.png", "heavy.png", "missing.png"}) {
        SCOPED_TRACE(name);
        const std::string path = directory + "/" + name;
        PickFifth(path);
        EXPECT_TRUE(Logged("Couldn't load texture from " + path));
        EXPECT_EQ(ReadAll(FaceFile()), kept);
        EXPECT_EQ(Fifth(), fifth);
        EXPECT_EQ(Shown(), fifth);
        EXPECT_EQ(save().playerData.Face, 5);
    }
    // Closed without a choice: nothing happens either.
    PickFifth(std::nullopt);
    EXPECT_EQ(Fifth(), fifth);
    EXPECT_FALSE(std::filesystem::exists(FaceFile() + ".partial"));
}

TEST_F(Avatar, ABrokenFaceFileAtStartUpLeavesTheBuiltInPicture) {
    save().SetPlayerFace(5);
    std::ofstream(FaceFile(), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    Restart();
    Past();
    EXPECT_TRUE(Logged("UIMainMenuPanel: the avatar picture:"));
    EXPECT_EQ(Fifth()->name(), "face_add");
    EXPECT_EQ(Shown()->name(), "face_add");
    EXPECT_EQ(save().playerData.Face, 5);
}

TEST_F(Avatar, AFileDroppedWhileTheChooserShowsIsPictureFive) {
    const std::string photo = PictureFile("dropped.png", 200, 200, 200, 40, 40);
    picker().Drop(photo);  // the chooser is closed: not taken
    Step();
    EXPECT_EQ(Fifth()->name(), "face_add");
    EXPECT_FALSE(std::filesystem::exists(FaceFile()));

    Click(Menu("ImgTop/BtnChooseFace"));
    picker().Drop(photo);
    Step();
    EXPECT_TRUE(Marked(5));
    EXPECT_NE(Fifth()->name(), "face_add");
    EXPECT_TRUE(std::filesystem::exists(FaceFile()));
    Click(Menu("FacePanel/Img_BG/BtnFaceOK"));
    EXPECT_EQ(save().playerData.Face, 5);
}

TEST_F(Avatar, ChoosingAPictureAndClosingKeepsTheAvatar) {
    Click(Menu("ImgTop/BtnChooseFace"));
    Click(Picture(2));
    EXPECT_TRUE(Marked(2));
    Click(Menu("FacePanel/Img_BG/BtnFaceClose"));
    EXPECT_EQ(save().playerData.Face, 1);
    EXPECT_EQ(Shown()->name(), "face_1");
    Click(Menu("ImgTop/BtnChooseFace"));
    EXPECT_TRUE(Marked(1)) << "the chooser opens on the avatar in use";
    Click(Picture(3));
    Click(Menu("FacePanel/Img_BG/BtnFaceOK"));
    EXPECT_EQ(save().playerData.Face, 3);
    EXPECT_EQ(Shown()->name(), "face_3");
    EXPECT_TRUE(picker().requests().empty());
}

}  // namespace
}  // namespace qf::test
