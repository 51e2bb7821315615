// The driver's "find" gives an object's screen point as the main camera projects it (worked out
// here by hand from the demo camera's pose and lens), a widget's as the centre of its screen rect;
// "screenshot" refuses clearly where nothing is drawn.
#include "DemoSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "support/TempDir.h"
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// The demo camera: at (0, 2.4, -2.5), turned 16 degrees down about X, 60 degrees of vertical view.
Vector3 ByHand(const Vector3& world) {
    const float a = 16.0f * math::kDeg2Rad;
    const Vector3 right(1, 0, 0), up(0, std::cos(a), std::sin(a)), forward(0, -std::sin(a), std::cos(a));
    const Vector3 d = world - Vector3(0, 2.4f, -2.5f);
    const Vector3 c(glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward));
    const float t = std::tan(30.0f * math::kDeg2Rad);
    const float w = DemoScene::kWidth, h = DemoScene::kHeight;
    return {w / 2 + c.x / (c.z * t * (w / h)) * w / 2, h / 2 + c.y / (c.z * t) * h / 2, c.z};
}

class DriverRenderCommands : public DemoScene {
protected:
    Json FindAnswer(const char* path) { return driver_.Handle({{"cmd", "find"}, {"path", path}}); }
    Driver driver_;
};

TEST_F(DriverRenderCommands, FindGivesTheScreenPointOfTheProjection) {
    for (const char* path : {"Props/Ball/Body/Sphere", "Props/Crate", "Props/Spire", "Props/Ring/Body/Torus"}) {
        const Json answer = FindAnswer(path);
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        ASSERT_TRUE(answer["screen"].is_array()) << answer.dump();
        const Vector3 expected = ByHand(Find(path)->transform()->position());
        EXPECT_NEAR(answer["screen"][0].get<float>(), expected.x, 0.05f) << path;
        EXPECT_NEAR(answer["screen"][1].get<float>(), expected.y, 0.05f) << path;
        EXPECT_NEAR(answer["screen"][2].get<float>(), expected.z, 1e-3f) << path;
    }
    // The crate stands straight ahead: the middle column of the screen.
    EXPECT_NEAR(FindAnswer("Props/Crate")["screen"][0].get<float>(), kWidth / 2.0f, 1e-3f);
}

TEST_F(DriverRenderCommands, FindGivesAWidgetTheCentreOfItsScreenRect) {
    const Json answer = FindAnswer("Overlay/BtnDrop");
    ASSERT_TRUE(answer["screen"].is_array()) << answer.dump();
    // 380 x 110 reference units, 60 above the bottom, centred; the canvas scale is 800 / 1366.
    const float scale = std::min(kWidth / 768.0f, kHeight / 1366.0f);
    EXPECT_NEAR(answer["screen"][0].get<float>(), kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(answer["screen"][1].get<float>(), (60 + 55) * scale, 0.5f);
    EXPECT_EQ(answer["screen"][2].get<float>(), 0.0f);
}

TEST_F(DriverRenderCommands, FindWithoutACameraGivesNoScreenPoint) {
    Find("MainCamera")->SetActive(false);
    const Json answer = FindAnswer("Props/Crate");
    EXPECT_EQ(answer["found"], true);
    EXPECT_FALSE(answer.contains("screen")) << answer.dump();
}

TEST_F(DriverRenderCommands, ScreenshotWithoutAWindowIsAnError) {
    TempDir dir;
    const std::string file = dir / "shot.png";
    const Json answer = driver_.Handle({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("headless"), std::string::npos) << answer.dump();
    EXPECT_FALSE(std::filesystem::exists(file));

    for (const Json& bad : {Json{{"cmd", "screenshot"}}, Json{{"cmd", "screenshot"}, {"file", ""}},
                            Json{{"cmd", "screenshot"}, {"file", 3}}}) {
        const Json a = driver_.Handle(bad);
        EXPECT_EQ(a["ok"], false) << bad.dump();
        EXPECT_NE(a["error"].get<std::string>().find("\"file\""), std::string::npos) << a.dump();
    }
}

}  // namespace
}  // namespace qf::test
