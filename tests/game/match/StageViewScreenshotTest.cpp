// The stages as a player sees them, drawn by the real renderer in a window on a private Xvfb
// display: the sky of each stage kind behind the scenery while aiming and while the arrow flies,
// and the scope's reticle over every world map by day and by night. The pictures are written under
// the test folder (stageview-*.png) to be looked at.
#include "support/MatchScreenshotWorld.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Player.h"

namespace qf::test {
namespace {

constexpr int kWidth = 432, kHeight = 768;  // 9:16

struct Mean {
    float r = 0, g = 0, b = 0;
    float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

Mean MeanOf(const Picture& p, const Rect& area) {
    Mean m;
    int n = 0;
    for (int y = std::max(0, int(area.y)); y < std::min(p.h, int(area.yMax())); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(p.w, int(area.xMax())); ++x) {
            const uint8_t* c = p.At(x, y);
            m.r += c[0];
            m.g += c[1];
            m.b += c[2];
            ++n;
        }
    if (n) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

// The spread of brightness within a small square around a screen point: what sets a line apart
// from what lies behind it.
float Contrast(const Picture& p, Vector2 at, int half = 5) {
    float lo = 1e9f, hi = -1e9f;
    for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) continue;
            const uint8_t* c = p.At(x, y);
            const float l = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi - lo;
}

class StageView : public MatchScreenshotWorld {
protected:
    StageView() : MatchScreenshotWorld(kWidth, kHeight) {}
    void SetUp() override {
        MatchScreenshotWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        root().GaGameTitle->SetActive(false);
        root().Ga_UIMainMenuPanel->SetActive(false);  // as the stage map's Play hides it
        root().GM_NoWind = true;
        save().IsPassTutorial = true;
        Renderer::SetHeadless(true);  // frames between the pictures go undrawn
        Step();
    }
    void TearDown() override {
        Renderer::SetHeadless(false);
        MatchScreenshotWorld::TearDown();
    }
    // One drawn frame, written as stageview-<name>.png; without the HUD when `hud` is false.
    Picture Shot(const std::string& name, bool hud = true) {
        GameObject* panelObject = panel() ? panel()->gameObject() : nullptr;
        if (panelObject && !hud) panelObject->SetActive(false);
        Renderer::SetHeadless(false);
        Step();
        Picture p = window.Frame(PictureFile("stageview-" + name));
        Renderer::SetHeadless(true);
        if (panelObject) panelObject->SetActive(true);
        EXPECT_FALSE(p.empty());
        return p;
    }
    // A stage of one board far down the range, on world map `map`, of kind `type` (2: night).
    void PlayOn(int map, int type) {
        StageData stage = Stage(2, type, 5, 100, 200, 300);
        stage.StageMap = map;
        stage.TargetContect = "Target_7_6_0_100_1_1_1_10_0_[AnimationNumber:0]";
        StartStage(stage);
        Seconds(type == 2 ? 4.7f : 6.2f);  // past the zombie stage's fly-in, or the ready-go banners
    }
    // Presses and holds until the scope is up.
    bool Aim() {
        if (!StepUntil([&] { return Rig("playerState") == 0 && rig().enabled(); }, 600)) return false;
        Send({{"cmd", "pointer"}, {"action", "down"}, {"x", kWidth / 2}, {"y", kHeight / 2}});
        if (!StepUntil([&] { return Rig("playerState") == 2; }, 300)) return false;
        Step(3);
        return true;
    }
    void Release() { Send({{"cmd", "pointer"}, {"action", "up"}, {"x", kWidth / 2}, {"y", kHeight / 2}}); }
    // The band of sky at the top of the screen, above every map's scenery.
    static Rect SkyBand() { return Rect(0, kHeight * 0.93f, kWidth, kHeight * 0.07f); }

};

// The world camera draws the stage kind's sky as the scenery sets it: the night of a zombie stage
// stays night while aiming and while the arrow flies; no stage shows the flat pale clear colour.
struct SkyCase {
    int stage;
    bool night;
};

class StageSky : public StageView, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(StageSky, TheSkyOfTheStageKindShowsWhileAimingAndInFlight) {
    const SkyCase c = GetParam();
    ASSERT_EQ(Send({{"cmd", "stage"}, {"id", c.stage}})["stage"], c.stage);
    Seconds(c.night ? 4.7f : 3.6f);
    ASSERT_TRUE(Aim());
    const Picture aiming = Shot("sky" + std::to_string(c.stage) + "-aim", false);
    Release();
    Step(8);
    ASSERT_EQ(rig().playerState, PlayerState::WaitForEnd);
    const Picture flight = Shot("sky" + std::to_string(c.stage) + "-flight", false);
    const Mean a = MeanOf(aiming, SkyBand()), f = MeanOf(flight, SkyBand());
    EXPECT_LT(aiming.Share(SkyBand(), 0x8f, 0xb7, 0xdd, 6), 0.2f) << "not the flat clear colour";
    if (c.night) {
        EXPECT_LT(a.luma(), 60.0f) << "night while aiming";
        EXPECT_LT(f.luma(), 60.0f) << "night in flight";
    } else {
        EXPECT_GT(a.b, a.r) << "a blue day sky while aiming";
        EXPECT_GT(f.b, f.r) << "a blue day sky in flight";
    }
    EXPECT_NEAR(a.luma(), f.luma(), 50.0f) << "the same sky for both cameras";
}

// Stages of the four kinds: arrows (2), time (3), zombies on the night town (5) and on the farm
// (9), animals (6).
INSTANTIATE_TEST_SUITE_P(Kinds, StageSky,
                         ::testing::Values(SkyCase{2, false}, SkyCase{3, false}, SkyCase{5, true}, SkyCase{6, false},
                                           SkyCase{9, true}));

// The reticle's lines and ring stand out from what lies behind them on every world map, by day
// and by night (a zombie stage).
class Reticle : public StageView, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Reticle, TheReticleReadsOverTheWorldMap) {
    const auto [map, type] = GetParam();
    const std::string name = "map" + std::to_string(map) + (type == 2 ? "-night" : "-day");
    PlayOn(map, type);
    ASSERT_TRUE(Aim());
    const Picture p = Shot("reticle-" + name);
    const Player& player = rig();
    const Vector2 centre(player.m_pos1);
    const Vector3 scope = player.MagnifierMass->transform()->position();
    auto onScreen = [&](Vector3 offset) { return Vector2(player.AimCamera->WorldToScreenPoint(scope + offset)); };
    const float ring = glm::length(onScreen({0, 0.24f, 0}) - centre);
    ASSERT_GT(ring, 20.0f);
    // On the cross's lines halfway out; across the ring below (over the ground) and at its side.
    for (const Vector2& at : {centre + Vector2(ring * 0.5f, 0), centre - Vector2(ring * 0.5f, 0),
                              centre - Vector2(0, ring * 0.5f)})
        EXPECT_GT(Contrast(p, at, 4), 110.0f) << "the cross at " << at.x << ", " << at.y;
    const int across = static_cast<int>(ring * 0.15f);  // more than the ring's thickness
    for (const Vector2& at : {onScreen({0, -0.24f, 0}), onScreen({0.24f, 0, 0})})
        EXPECT_GT(Contrast(p, at, across), 110.0f) << "the ring at " << at.x << ", " << at.y;
}

INSTANTIATE_TEST_SUITE_P(Maps, Reticle, ::testing::Combine(::testing::Range(1, 6), ::testing::Values(1, 2)));

}  // namespace
}  // namespace qf::test
