// The avatar from a picture file in the real game program under the driver, from a fresh data
// directory: the chooser's fifth picture, the picker's answer given with the driver's "picker"
// command, OK; the game is quit and started again and shows that picture. A corrupt picture file
// changes nothing, and a corrupt face.data at start-up leaves the built-in picture.
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace qf::test {
namespace {

using Json = nlohmann::json;

constexpr const char* kMenu = "UIManager/UIMainMenuPanel";
std::string Menu(const std::string& part) { return std::string(kMenu) + "/" + part; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AvatarProcess : public ::testing::Test {
protected:
    // The game started on `data`, its scene loaded and the title out of the way.
    std::unique_ptr<GameProcess> Start() {
        auto game = std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--driver", "--data-dir", data.path()});
        for (int i = 0; i < 600 && game->Send({{"cmd", "scene"}})["name"] != "GameScene"; ++i) game->Send({{"cmd", "step"}});
        game->Send({{"cmd", "step"}, {"frames", 2}});
        Expect(*game, {{"cmd", "set"}, {"path", "UIManager/GaGameTitle"}, {"component", "GameObject"}, {"field", "active"},
                       {"value", false}});
        return game;
    }
    Json Expect(GameProcess& game, const Json& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << answer;
        return answer;
    }
    Json Click(GameProcess& game, const std::string& path) { return Expect(game, {{"cmd", "click"}, {"path", path}}); }
    // The name of the picture an image shows: "" for one made from a file.
    std::string SpriteName(GameProcess& game, const std::string& path) {
        return Expect(game, {{"cmd", "get"}, {"path", path}, {"component", "Image"}, {"field", "sprite"}})["value"];
    }
    bool Logged(GameProcess& game, const std::string& text) {
        const Json lines = Expect(game, {{"cmd", "log"}, {"since", 0}})["lines"];
        for (const Json& l : lines)
            if (l["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    void Quit(std::unique_ptr<GameProcess>& game) {
        game->Send({{"cmd", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
        game.reset();
    }
    std::string PictureFile(const std::string& name) {
        std::vector<uint8_t> px(size_t(320) * 240 * 4, 255);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = 0;
        const std::vector<uint8_t> png = PngEncoder::Encode(px.data(), 320, 240);
        const std::string path = pictures / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return path;
    }
    void PickFifth(GameProcess& game, const std::string& path) {
        Click(game, Menu("ImgTop/BtnChooseFace"));
        Click(game, Menu("FacePanel/Img_BG/BtnFaceList/5"));
        const Json picker = Expect(game, {{"cmd", "picker"}, {"answer", path}});
        EXPECT_EQ(picker["requests"].size(), 1u) << picker;
        Expect(game, {{"cmd", "step"}, {"frames", 2}});
    }

    TempDir data, pictures;
};

TEST_F(AvatarProcess, PictureFiveFromAFileSurvivesARestart) {
    auto game = Start();
    EXPECT_EQ(SpriteName(*game, Menu("ImgTop/BtnChooseFace/ImgPlayerFace")), "face_1");
    PickFifth(*game, PictureFile("me.png"));
    Click(*game, Menu("FacePanel/Img_BG/BtnFaceOK"));
    EXPECT_EQ(Expect(*game, {{"cmd", "prefs"}, {"key", "Face"}})["value"], 5);
    EXPECT_EQ(SpriteName(*game, Menu("ImgTop/BtnChooseFace/ImgPlayerFace")), "");
    Quit(game);

    std::string error;
    auto stored = PictureDecoder::DecodeFile(data / "face.data", {}, error);
    ASSERT_NE(stored, nullptr) << error;
    EXPECT_EQ(stored->width(), 256);
    EXPECT_EQ(stored->height(), 192);

    game = Start();
    EXPECT_EQ(SpriteName(*game, Menu("ImgTop/BtnChooseFace/ImgPlayerFace")), "");
    EXPECT_EQ(SpriteName(*game, Menu("FacePanel/Img_BG/BtnFaceList/5")), "");
    EXPECT_FALSE(Logged(*game, "the avatar picture"));

    // A corrupt picture picked now: an error line, and the kept picture stays as it was.
    const std::string kept = ReadAll(data / "face.data");
    const std::string corrupt = pictures.Write("corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "broken bytes");
    PickFifth(*game, corrupt);
    EXPECT_TRUE(Logged(*game, "Couldn't load texture from " + corrupt));
    Click(*game, Menu("FacePanel/Img_BG/BtnFaceOK"));
    EXPECT_EQ(ReadAll(data / "face.data"), kept);
    EXPECT_EQ(SpriteName(*game, Menu("ImgTop/BtnChooseFace/ImgPlayerFace")), "");
    Quit(game);
}

TEST_F(AvatarProcess, ACorruptFaceFileAtStartUpLeavesTheBuiltInPicture) {
    auto game = Start();
    Expect(*game, {{"cmd", "prefs"}, {"key", "Face"}, {"value", 5}});
    Quit(game);
    data.Write("face.data", "this is no picture");
    game = Start();
    EXPECT_TRUE(Logged(*game, "UIMainMenuPanel: the avatar picture:"));
    EXPECT_EQ(SpriteName(*game, Menu("ImgTop/BtnChooseFace/ImgPlayerFace")), "face_add");
    EXPECT_EQ(ReadAll(data / "face.data"), "this is no picture") << "left for the player to replace";
    Quit(game);
}

}  // namespace
}  // namespace qf::test
