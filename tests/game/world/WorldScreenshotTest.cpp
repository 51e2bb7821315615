// The castle, the beach and the mountain pass as a player sees them, in the running game scene drawn
// by the real renderer in a 450 x 800 window on a private Xvfb display: an arrow stage by day, a
// zombie stage at night on the same map, and the dawn once its zombies are down. Each picture is
// checked where the map's parts should stand, and written as a PNG under the test folder
// (worldmap-<map>-day.png, -night.png, -dawn.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/VirtualDisplay.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/world/WorldManager.h"
#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace qf::test {
namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr int kHud = 135;  // the mission box and the pause button cover the top rows

struct Picture {
    std::vector<uint8_t> rgba;  // top row first
    int w = 0, h = 0;
    // A pixel by screen coordinates (origin bottom-left).
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(h - 1 - y) * w + x) * 4]; }
};

struct Mean {
    float r = 0, g = 0, b = 0;
    float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// The mean colour of the rows [y0, y1) counted from the top of the picture, columns [x0, x1).
Mean MeanOf(const Picture& p, int x0, int x1, int y0, int y1) {
    Mean m;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* c = p.At(x, p.h - 1 - y);
            m.r += c[0];
            m.g += c[1];
            m.b += c[2];
            ++n;
        }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// Colours of the picture below the HUD, four bits a channel.
size_t DistinctColours(const Picture& p) {
    std::set<int> colours;
    for (int y = 0; y < p.h - kHud; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        }
    return colours.size();
}

// Pixels lit like a flame or a lamp, in the rows [y0, y1) from the top: bright and warm.
int Lights(const Picture& p, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, p.h - 1 - y);
            n += c[0] > 190 && c[1] > 140 && c[0] > c[2] + 30;
        }
    return n;
}

enum class Look { Grey, White, Blue, Warm, Green };

const char* LookName(Look look) {
    switch (look) {
        case Look::Grey: return "grey";
        case Look::White: return "white";
        case Look::Blue: return "blue";
        case Look::Warm: return "warm";
        case Look::Green: return "green";
    }
    return "";
}

bool Matches(const Mean& m, Look look) {
    const float hi = std::max({m.r, m.g, m.b}), lo = std::min({m.r, m.g, m.b});
    switch (look) {
        case Look::Grey: return hi - lo < 45 && m.luma() > 50;
        case Look::White: return hi - lo < 30 && m.luma() > 200;
        case Look::Blue: return m.b > m.r + 35;
        case Look::Warm: return m.r > m.b + 35;
        case Look::Green: return m.g > m.r + 8 && m.g > m.b + 8;
    }
    return false;
}

// A place of the map that the day picture must show, and how it must look there.
struct Spot {
    const char* what;
    Vector3 world;
    Look look;
};

struct MapCase {
    int map;
    const char* name;
    std::vector<Spot> spots;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class WorldMapScreens : public MatchUIWorld, public ::testing::WithParamInterface<MapCase> {
protected:
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(display_.Start(1024, 1024, &why)) << why;
        Window::Options options;
        options.vsync = false;
        options.highDpi = false;
        options.resizable = false;
        ASSERT_TRUE(Window::Open(kWidth, kHeight, options));
        screenWidth = kWidth;
        screenHeight = kHeight;
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        root().Ga_UIMainMenuPanel->SetActive(false);  // as the stage map's Play hides it
    }
    void TearDown() override {
        MatchUIWorld::TearDown();
        if (Window::isOpen()) Window::Close();
        display_.Stop();
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }

    // An authored stage played on this test's map.
    StageData StageOnMap(const char* stage) {
        std::optional<StageData> data = DataManager::_inst->ReadDataPrefab(stage);
        EXPECT_TRUE(data) << stage;
        StageData d = data.value_or(StageData{});
        d.StageMap = GetParam().map;
        return d;
    }

    Picture Shot(const std::string& time) {
        Step(2);
        Picture p;
        EXPECT_TRUE(Renderer::ReadPixels(p.rgba, p.w, p.h));
        EXPECT_EQ(p.w, kWidth);
        EXPECT_EQ(p.h, kHeight);
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot((dir / ("worldmap-" + std::string(GetParam().name) + "-" + time + ".png")).string());
        return p;
    }

    // The mean colour around a point of the world as the main camera sees it.
    Mean Around(const Picture& p, const Vector3& world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        EXPECT_GT(s.z, 0) << "behind the camera";
        const int x = std::clamp(static_cast<int>(s.x), 3, p.w - 4);
        const int top = std::clamp(p.h - 1 - static_cast<int>(s.y), kHud + 3, p.h - 4);
        return MeanOf(p, x - 3, x + 4, top - 3, top + 4);
    }

    VirtualDisplay display_;
};

// The sky's corner right of the mission box, the upper scenery and the ground before the shooter.
Mean Sky(const Picture& p) { return MeanOf(p, 415, 450, 60, 120); }
Mean Upper(const Picture& p) { return MeanOf(p, 0, 450, kHud, 330); }
Mean Ground(const Picture& p) { return MeanOf(p, 0, 450, 690, 800); }

TEST_P(WorldMapScreens, ByDayAtNightAndAtDawn) {
    const MapCase& c = GetParam();
    StartStage(StageOnMap("2"));
    Seconds(6.0f);  // the ready-go banner has gone
    ASSERT_TRUE(WorldManager::_inst->NowWorldMap);
    EXPECT_EQ(WorldManager::_inst->NowWorldMap->name(), "World_Map" + std::to_string(c.map));
    const Picture day = Shot("day");
    EXPECT_GT(DistinctColours(day), 150u) << "a scene, not a blank frame";
    EXPECT_GT(Sky(day).b, Sky(day).r + 30) << "a blue sky by day";
    EXPECT_GT(Ground(day).r, Ground(day).b + 20) << "warm ground before the shooter";
    for (const Spot& spot : c.spots) {
        const Mean m = Around(day, spot.world);
        EXPECT_TRUE(Matches(m, spot.look)) << spot.what << " should look " << LookName(spot.look) << ": "
                                           << m.r << ", " << m.g << ", " << m.b;
    }

    StartStage(StageOnMap("5"));
    Seconds(5.0f);  // the cameras fly in
    EXPECT_EQ(WorldManager::_inst->WorldColor, WorldManager::kNightColor);
    const Picture night = Shot("night");
    EXPECT_GT(DistinctColours(night), 60u);
    EXPECT_LT(Sky(night).luma(), 60.0f) << "the night sky";
    EXPECT_LT(Upper(night).luma(), 0.6f * Upper(day).luma());
    EXPECT_LT(Ground(night).luma(), 0.6f * Ground(day).luma());
    EXPECT_GT(Ground(night).b, Ground(night).r) << "moonlit blue";
    // Above the dead line, whose red glow is not a lamp.
    const Vector3 line = Camera::main()->WorldToScreenPoint(WorldManager::_inst->DeadLine->transform()->position());
    const int lineRow = kHeight - 1 - static_cast<int>(line.y);
    ASSERT_GT(lineRow, 400);
    EXPECT_GT(Lights(night, kHud, lineRow - 20), 40) << "lamps, torches and fires keep the map readable at night";

    gm().gameZombieState = GameZombieState::Clear;
    Seconds(3.0f);
    const Picture dawn = Shot("dawn");
    EXPECT_GT(Ground(dawn).luma(), Ground(night).luma() + 10) << "the dawn brightens the ground";
    EXPECT_GT(Sky(dawn).luma(), Sky(night).luma()) << "... and the sky";
}

INSTANTIATE_TEST_SUITE_P(
    NewMaps, WorldMapScreens,
    ::testing::Values(
        MapCase{6, "castle",
                {{"the left curtain wall", {-17, 5, 100}, Look::Grey},
                 {"a tower's slate roof", {-19, 24, 84}, Look::Blue},
                 {"the courtyard's lane", {-4, 0, 22}, Look::Warm}}},
        MapCase{7, "beach",
                {{"the sea off the shore", {-40, 0, 150}, Look::Blue},
                 {"the sand by the lane", {-7, 0, 22}, Look::Warm},
                 {"the sea beyond the bay", {-20, 0, 400}, Look::Blue}}},
        MapCase{8, "pass",
                {{"the left cliff", {-30, 20, 110}, Look::Grey},
                 {"the snow on the far peak", {0, 290, 720}, Look::White},
                 {"the meadow beside the path", {7.5f, 0, 20}, Look::Green}}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
