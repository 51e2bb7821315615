// The demo scene, in-process and headless: what the mouse is over lights up (and only that), the
// label names it, a click plays the shape's clip with its sound, and the button or Space drops a
// burst of boxes that falls and comes to rest.
#include "DemoSceneFixture.h"
#include "app/demo/BoxBurst.h"
#include "app/demo/ClickPlay.h"
#include "app/demo/DemoHud.h"
#include "app/demo/DemoPointer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include <vector>

namespace qf::test {
namespace {

// Compares within a thousandth per channel and leaves alpha out.
void ExpectColor(const Color& a, const Color& b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-3f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-3f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-3f) << what;
}

// The point must face the camera with no other shape in front of it, because the tests project it
// to the screen and expect the pointer to hit this very shape.
struct Shape {
    const char* path;
    Vector3 point;  // a world point on its visible surface
};

// Every kind of collider the demo uses: mesh (taken from the shown mesh), sphere, box, convex mesh.
const Shape kShapes[] = {
    {"Props/Ring/Body/Torus", {-0.4f, 0.9f, 4.0f}},
    {"Props/Ball/Body/Sphere", {1.1f, 0.7f, 4.6f}},
    {"Props/Crate", {0.0f, 0.5f, 7.5f}},
    {"Props/Pillar", {-1.7f, 2.2f, 9.0f}},
    {"Props/Spire", {0.2f, 0.35f, 1.6f}},
};

// Screen points count from the bottom left, so y = 640 of 800 lies high in the picture and y = 150
// near its lower edge.
const Vector2 kSky{225, 640};
const Vector2 kGround{40, 150};

class DemoSceneTest : public DemoScene {
protected:
    // Drops the depth that the projection returns in z. Without a camera it records a failure and
    // yields (0, 0) instead of dereferencing null.
    Vector2 ScreenOf(const Vector3& world) {
        const Camera* camera = Camera::main();
        EXPECT_NE(camera, nullptr);
        const Vector3 s = camera ? camera->WorldToScreenPoint(world) : Vector3(0);
        return {s.x, s.y};
    }
    DemoPointer* pointer() { return Get<DemoPointer>("MainCamera"); }
    std::string Label() { return Get<Text>("Overlay/Hover")->text; }
};

TEST_F(DemoSceneTest, LoadsAndRunsWithoutErrorLines) {
    // Two seconds of game time. The captured log also holds the lines written while the scene
    // loaded, so errors from loading fail here as well.
    Frames(120);
    for (const LogLine& line : log_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "MainCamera");
}

TEST_F(DemoSceneTest, PointerLightsTheShapeUnderItAndGivesItsColourBack) {
    Frames(1);
    for (const Shape& shape : kShapes) {
        GameObject* go = Find(shape.path);
        ASSERT_NE(go, nullptr);
        MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // A copy taken before the pointer arrives; the material's colour changes during the loop,
        // and this is what it must return to.
        const Color own = renderer->material()->color;

        PointAt(ScreenOf(shape.point));
        Frames(1);
        EXPECT_EQ(pointer()->hovered, go->name()) << shape.path;
        ExpectColor(renderer->material()->color, pointer()->highlightColor, shape.path);
        EXPECT_EQ(Label(), "Over: " + go->name());

        // Leaving for the sky before the next shape checks the restored colour each time and
        // starts every round with nothing lit.
        PointAt(kSky);
        Frames(1);
        EXPECT_EQ(pointer()->hovered, "") << shape.path;
        ExpectColor(renderer->material()->color, own, std::string(shape.path) + " after the pointer left");
        EXPECT_EQ(Label(), "Over: nothing");
    }
}

TEST_F(DemoSceneTest, GroundAndOverlayAreNotPicked) {
    Frames(1);
    PointAt(kGround);
    Frames(1);
    EXPECT_EQ(pointer()->hovered, "");
    EXPECT_EQ(Label(), "Over: nothing");

    // The button stands in front of the scene: the world behind it stays unlit.
    GameObject* button = Find("Overlay/BtnDrop");
    ASSERT_NE(button, nullptr);
    const Vector2 centre = UI::RectOf(button)->GetScreenRect().center();
    PointAt(centre);
    Frames(1);
    // The two results differ here: the pointer reports no shape in the world, while the label
    // still names the widget under the mouse.
    EXPECT_EQ(pointer()->hovered, "");
    EXPECT_EQ(Label(), "Over: BtnDrop");
}

TEST_F(DemoSceneTest, ClickPlaysTheShapesClipWithItsSound) {
    Frames(1);
    GameObject* ball = Find("Props/Ball");
    ASSERT_NE(ball, nullptr);
    auto* animator = ball->GetComponent<Animator>();
    auto* sound = ball->GetComponent<AudioSource>();
    auto* play = ball->GetComponent<ClickPlay>();
    // The animator sits on the ball's root, but the clip scales this child, so the squash has to
    // be read here.
    Transform* body = Find("Props/Ball/Body")->transform();
    ASSERT_TRUE(animator && sound && play);
    EXPECT_FALSE(animator->enabled()) << "at rest nothing is posed";

    Click(ScreenOf({1.1f, 0.7f, 4.6f}));
    EXPECT_EQ(play->plays, 1);
    EXPECT_EQ(pointer()->clicks, 1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentStateName(), "Play");
    // Six frames are 0.1 s, on top of the two that the click itself ran. The absolute difference
    // accepts a squash as well as a stretch.
    Frames(6);
    EXPECT_GT(std::abs(body->localScale().y - 1.0f), 0.05f) << "squashed half-way";

    // One more second is enough for the clip to end. The scale must then be back at 1, or the ball
    // would stay deformed once the animator is off.
    Frames(60);
    EXPECT_FALSE(animator->enabled()) << "stops once the clip is over";
    EXPECT_NEAR(body->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(body->localScale().y, 1.0f, 1e-3f);

    // A click on a shape without a clip plays nothing.
    Click(ScreenOf({0.0f, 0.5f, 7.5f}));
    // Still 1 from the ball: a click that finds no clip to play is not counted by the pointer
    // either.
    EXPECT_EQ(pointer()->clicks, 1);
}

TEST_F(DemoSceneTest, ButtonDropsABurstThatFallsAndComesToRest) {
    Frames(1);
    BoxBurst* burst = Get<BoxBurst>("Boxes");
    ASSERT_NE(burst, nullptr);
    std::string error;
    // Clicks the button as an object, so neither the pointer position nor the fixture's Click is
    // involved and no frame is run.
    ASSERT_TRUE(UIEvents::Click(Find("Overlay/BtnDrop"), &error)) << error;
    EXPECT_EQ(burst->boxCount(), 12);
    EXPECT_TRUE(Get<AudioSource>("Overlay")->isPlaying()) << "the button's click sound";

    std::vector<Rigidbody*> bodies;
    Find("Boxes")->GetComponentsInChildren(bodies);
    ASSERT_EQ(bodies.size(), 12u) << "the template is inactive and not counted";
    // Read before any frame runs. Starting above 4 and ending below 2.6 means that this box fell
    // by more than 1.4.
    const float startY = bodies.front()->transform()->position().y;
    EXPECT_GT(startY, 4.0f);

    // Ten seconds of game time, by which all twelve boxes must have settled.
    Frames(600);
    EXPECT_EQ(burst->settledCount(), 12);
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->transform()->position();
        EXPECT_GT(p.y, 0.15f) << "rests on the ground or on a shape, never below it";
        EXPECT_LT(p.y, 2.6f) << "came down";
    }
    for (const LogLine& line : log_.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DemoSceneTest, SpaceDropsTooAndTheOldestBoxesGoPastTheLimit) {
    BoxBurst* burst = Get<BoxBurst>("Boxes");
    ASSERT_NE(burst, nullptr);
    // Chosen so that one burst of 12 fits and a second does not: 12 + 12 = 24, so 4 boxes have to
    // go to get back to 20.
    burst->maxBoxes = 20;
    Frames(1);
    // The key is held for exactly one frame and must give one burst.
    Input::KeyDown(KeyCode::Space);
    Frames(1);
    Input::KeyUp(KeyCode::Space);
    EXPECT_EQ(burst->boxCount(), 12);
    burst->Drop();
    Frames(1);
    EXPECT_EQ(burst->boxCount(), 20);
    // Counts the bodies in the scene itself, so boxes over the limit must have left the hierarchy
    // and not just the burst's own count.
    std::vector<Rigidbody*> bodies;
    Find("Boxes")->GetComponentsInChildren(bodies);
    EXPECT_EQ(bodies.size(), 20u);
}

TEST_F(DemoSceneTest, BurstWithoutTemplateReportsAndDropsNothing) {
    BoxBurst* burst = Get<BoxBurst>("Boxes");
    ASSERT_NE(burst, nullptr);
    // Clears the reference to the template; Drop then has to log an error and return without
    // creating boxes.
    burst->box.Reset();
    burst->Drop();
    EXPECT_EQ(burst->boxCount(), 0);
    EXPECT_TRUE(log_.Contains("no box template", LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
