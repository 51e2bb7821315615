// The real program in a window on a private Xvfb display (Mesa draws in software): --screenshot
// writes the demo scene as it looks, the driver's screenshot shows the current frame with the
// shapes where "find" says and lit where the mouse is, and the window run ends cleanly on SIGTERM
// or when the window is closed.
#include "app/WindowMode.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "support/GameProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"
#include <SDL.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace qf::test {
namespace {

constexpr int kHorizon = 220;  // rows from the top: sky above, the ground and the shapes below

bool Sky(uint8_t r, uint8_t g, uint8_t b) { return b > 150 && b > r + 30 && g > r; }
bool Red(uint8_t r, uint8_t g, uint8_t b) { return r > 150 && g < 110 && b < 110; }
bool Blue(uint8_t r, uint8_t g, uint8_t b) { return b > 110 && r < 100 && g > r + 20 && b > g + 40; }
bool Grass(uint8_t r, uint8_t g, uint8_t b) { return g > r + 20 && g > b + 30; }
bool Highlight(uint8_t r, uint8_t g, uint8_t b) { return r > 170 && g > 130 && b < 90; }

class WindowMode : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed; no window tests";
        std::string why;
        ASSERT_TRUE(display_.Start(1024, 1024, &why)) << why;
    }
    // The child draws on the private display, with a sound device that plays nothing.
    GameProcess::Environment Env() const {
        return {{"DISPLAY", display_.display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
    }
    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> args{"--data-dir", dir_.path()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    VirtualDisplay display_;
    TempDir dir_;
};

TEST_F(WindowMode, ScreenshotShowsTheDemoScene) {
    const std::string file = dir_ / "demo.png";
    const auto run = GameProcess::Run(Args({"--scene", "Demo", "--frames", "20", "--screenshot", file}), "", Env());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("screenshot " + file + " (450 x 800)"), std::string::npos) << run.err;

    const Picture p = Picture::Load(file);
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(p.w, 450);
    ASSERT_EQ(p.h, 800);
    // The sky above the horizon, grass below, and the shapes in between.
    EXPECT_GT(p.Count(Sky, 0, 180), 450 * 180 / 2) << "sky in the upper part";
    EXPECT_GT(p.Count(Grass, 450, 800), 450 * 350 / 3) << "ground in the lower part";
    EXPECT_GT(p.Count(Red, kHorizon), 3000) << "the red ring";
    EXPECT_GT(p.Count(Blue, kHorizon), 3000) << "the blue ball";
}

// --size gives the window its size; a size larger than the display shrinks to the largest of the
// same shape that fits it (the display here is 1024 x 1024), and the log says so.
TEST_F(WindowMode, SizeSetsTheWindowsSizeFittedToTheDisplay) {
    struct Case {
        const char* size;
        int width, height;
        bool fitted;
    };
    for (const Case& c : {Case{"360x640", 360, 640, false}, Case{"1024x1024", 1024, 1024, false},
                          Case{"900x1600", 576, 1024, true}, Case{"2000x1000", 1024, 512, true}}) {
        SCOPED_TRACE(c.size);
        const std::string file = dir_ / (std::string(c.size) + ".png");
        const auto run = GameProcess::Run(Args({"--scene", "Demo", "--size", c.size, "--frames", "3", "--screenshot", file}),
                                          "", Env());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Picture p = Picture::Load(file);
        EXPECT_EQ(p.w, c.width);
        EXPECT_EQ(p.h, c.height);
        EXPECT_EQ(run.err.find("does not fit the display") != std::string::npos, c.fitted) << run.err;
    }
}

TEST_F(WindowMode, DriverScreenshotShowsTheFrameWhereFindSaysAndTheLitShape) {
    GameProcess game(Args({"--driver", "--scene", "Demo"}), Env());
    const Json sphere = game.Send({{"cmd", "find"}, {"path", "Props/Ball/Body/Sphere"}});
    ASSERT_EQ(sphere["ok"], true) << sphere.dump() << game.ErrorOutput();
    const int x = static_cast<int>(sphere["screen"][0].get<float>());
    const int y = static_cast<int>(sphere["screen"][1].get<float>());
    ASSERT_TRUE(x > 0 && x < 450 && y > 0 && y < 800) << sphere.dump();

    EXPECT_EQ(game.Send({{"cmd", "pointer"}, {"action", "move"}, {"x", 40}, {"y", 150}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    const std::string before = dir_ / "before.png";
    const Json shot = game.Send({{"cmd", "screenshot"}, {"file", before}});
    ASSERT_EQ(shot["ok"], true) << shot.dump() << game.ErrorOutput();
    EXPECT_EQ(shot["width"], 450);
    EXPECT_EQ(shot["height"], 800);
    Picture p = Picture::Load(before);
    ASSERT_EQ(p.w, 450);
    const uint8_t* c = p.At(x, y);
    EXPECT_TRUE(Blue(c[0], c[1], c[2])) << "the ball at its screen point: " << int(c[0]) << "," << int(c[1]) << ","
                                        << int(c[2]);

    // The mouse over the ball lights it.
    game.Send({{"cmd", "pointer"}, {"action", "move"}, {"x", x}, {"y", y}});
    game.Send({{"cmd", "step"}});
    const std::string after = dir_ / "after.png";
    ASSERT_EQ(game.Send({{"cmd", "screenshot"}, {"file", after}})["ok"], true);
    p = Picture::Load(after);
    ASSERT_EQ(p.w, 450);
    c = p.At(x, y);
    EXPECT_TRUE(Highlight(c[0], c[1], c[2])) << "lit: " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    EXPECT_LT(p.Count(Blue, kHorizon), 200) << "no blue left of the ball";

    const Json bad = game.Send({{"cmd", "screenshot"}, {"file", dir_ / "no/such/folder/x.png"}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("cannot be written"), std::string::npos) << bad.dump();

    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
}

TEST_F(WindowMode, WindowRunStopsCleanlyOnSigterm) {
    GameProcess game(Args({"--scene", "Demo"}), Env());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(GameProcess::kTimeoutMs);
    while (game.ErrorOutput().find("window 450 x 800") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(game.ErrorOutput().find("window 450 x 800"), std::string::npos) << game.ErrorOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
    ASSERT_TRUE(game.Signal(SIGTERM));
    EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
    EXPECT_NE(game.ErrorOutput().find("interrupted; stopping"), std::string::npos) << game.ErrorOutput();
    EXPECT_EQ(game.ErrorOutput().find("[error]"), std::string::npos) << game.ErrorOutput();
}

// In a window the game's services are the desktop's: the notification schedule the game sets up
// on its first launch is kept in the data directory, and analytics events go to their file. A
// headless run keeps notifications in memory.
TEST_F(WindowMode, WindowRunUsesTheDesktopServices) {
    const auto run = GameProcess::Run(Args({"--frames", "120"}), "", Env());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(dir_.Read("notifications.json").find("\"notifications\""), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "analytics.jsonl"));

    TempDir headless;
    const auto quiet = GameProcess::Run({"--headless", "--frames", "120", "--data-dir", headless.path()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_FALSE(std::filesystem::exists(headless / "notifications.json"));
}

// Closes the window as a player would, after a few frames.
class CloseAfterFrames : public Component {
    QF_COMPONENT(CloseAfterFrames)
public:
    int frames = 5;

protected:
    void Update() override {
        if (--frames != 0) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

TEST_F(WindowMode, WindowLoopEndsWhenTheWindowIsClosed) {
    Window::Options options;
    options.highDpi = false;
    ASSERT_TRUE(Window::Open(180, 320, options));
    Scene& scene = SceneManager::SetActiveScene(std::make_unique<Scene>("close"));
    scene.CreateGameObject("Closer")->AddComponent<CloseAfterFrames>();
    Time::Reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LaunchOptions launch;
    EXPECT_EQ(RunWindowed(launch), 0);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(Time::frameCount(), 5u) << "the frame after the close event is not run";
    SceneManager::Reset();
    RenderSettings::Reset();
    Window::Close();
    SDL_Quit();
}

// Without a display the program says so once and runs headless, where a screenshot is refused.
TEST(WindowModeWithoutDisplay, ScreenshotFailsCleanly) {
    TempDir dir;
    const std::string file = dir / "x.png";
    const GameProcess::Environment noDisplay{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--scene", "Demo", "--screenshot", file, "--data-dir", dir.path()},
          std::vector<std::string>{"--scene", "Demo", "--frames", "3", "--screenshot", file, "--data-dir", dir.path()}}) {
        const auto run = GameProcess::Run(args, "", noDisplay);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("[error] --screenshot needs a window"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    const auto fallback = GameProcess::Run({"--scene", "Demo", "--frames", "3", "--data-dir", dir.path()}, "", noDisplay);
    EXPECT_EQ(fallback.exitCode, 0) << fallback.err;
    const std::string note = "no display found; running headless";
    const size_t at = fallback.err.find(note);
    ASSERT_NE(at, std::string::npos) << fallback.err;
    EXPECT_EQ(fallback.err.find(note, at + 1), std::string::npos) << "one note";
    EXPECT_NE(fallback.err.find("(headless)"), std::string::npos) << fallback.err;
}

TEST(WindowModeWithoutDisplay, DemoSceneRunsHeadlessWithoutErrorLines) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--scene", "Demo", "--frames", "120", "--data-dir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ran 120 frames"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qf::test
