/*
 * Drives an Animator frame by frame and checks its normalized time and the pose it writes to the
 * transforms below it. The fixture builds Bow/Hand/String with one 2 s state, and Frame first
 * advances Time, then runs the animation phase over the scene. At speed 1 a frame of 0.25 s
 * therefore adds 0.125 to the normalized time, the step behind most expected values here. Time,
 * Resources and the log are shared outside the fixture, so tests that touch them reset, clear or
 * capture them.
 */
#include "engine/animation/Animation.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

// The string of a bow under its hand: z goes from 0 to -1 over the 2 s clip, the bow turns 90
// degrees about y, the hand grows to twice its size.
const char* kDrawClip = R"({
  "length": 2,
  "tracks": [
    { "path": "Hand/String", "property": "position",
      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 0, -1] } ] },
    { "path": "", "property": "rotation",
      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 90, 0] } ] },
    { "path": "Hand", "property": "scale",
      "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [2, 2, 2] } ] }
  ]
})";

// Reports a parse failure with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the caller then receives null. The name matters only where a clip is looked up through
// Resources.
std::shared_ptr<AnimationClip> Clip(const std::string& text, const std::string& name = "draw") {
    std::string error;
    auto clip = AnimationClip::FromJson(Json::parse(text), error);
    EXPECT_TRUE(clip) << error;
    if (clip) clip->SetName(name);
    return clip;
}

// GoogleTest builds a new fixture for each test, so the scene and its objects start afresh. The
// pointers are set in SetUp and refer to objects of the scene.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        bow = scene.CreateGameObject("Bow");
        hand = scene.CreateGameObject("Hand", bow->transform());
        string = scene.CreateGameObject("String", hand->transform());
        animator = bow->AddComponent<Animator>();
        // The state's speed is multiplied by the parameter SingSpeed, which is declared only by
        // the read below. The clip's empty path means the bow itself, and "Hand/String" is found
        // from there.
        animator->AddState({"Take 001", Clip(kDrawClip), 1.0f, "SingSpeed"});
        NullFieldContext ctx;
        const Json params = {{"floats", {{"SingSpeed", 1.0}}}, {"bools", {{"BeginShoot", false}}}};
        FieldVisitor reader = FieldVisitor::Reader(params, ctx);
        // Reading fields is how parameters get declared; setting an undeclared one only warns. The
        // JSON leaves out "states", and the state just added stays.
        animator->Reflect(reader);
        ASSERT_TRUE(reader.ok());
    }
    // Undoes the time scale that a test may have set, so that it does not reach the next one.
    void TearDown() override { Time::Reset(); }

    void Frame(float dt) {
        // Must come before the systems run, as the animator takes its step from Time.
        Time::BeginFrame(dt);
        FrameSystems::Run(FramePhase::Animation, scene);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    float Time01() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    float StringZ() const { return string->transform()->localPosition().z; }

    Scene scene{"animation"};
    GameObject* bow = nullptr;
    GameObject* hand = nullptr;
    GameObject* string = nullptr;
    Animator* animator = nullptr;
};

// 10 frames of 0.25 s are 2.5 s of a 2 s clip, hence 1.25; the time is not clamped, only the pose
// is.
TEST_F(AnimatorTest, ForwardPastTheEndTimeGoesAboveOneAndThePoseHoldsTheEnd) {
    animator->Play("Take 001");
    Frames(10, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 1.25f);
    EXPECT_FLOAT_EQ(StringZ(), -1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Take 001"));
}

TEST_F(AnimatorTest, BackwardPastTheStartTimeGoesBelowZeroAndThePoseHoldsTheStart) {
    // Layer -1 is accepted like layer 0, and the third argument is a normalized time: 0.5 is 1 s
    // into the clip.
    animator->Play("Take 001", -1, 0.5f);
    animator->SetFloat("SingSpeed", -1.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
    EXPECT_FLOAT_EQ(StringZ(), -0.25f);
    // Four steps of -0.125 from 0.25 end at -0.25, while z stays at its first key.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), -0.25f);
    EXPECT_FLOAT_EQ(StringZ(), 0.0f);
}

// The tracks end at different times: the hand's last scale key is at 1 s, so its scale is already
// 2 at time 0.5 and holds, while z and yaw run on to 2 s. At 0.25, that is 0.5 s, the scale is
// halfway at 1.5 and the yaw is 22.5.
TEST_F(AnimatorTest, PoseIsSampledAtTheTimeClampedToZeroOne) {
    struct Case { float time; float z; float scale; float yaw; };
    const Case cases[] = {
        {-0.5f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.25f, -0.25f, 1.5f, 22.5f},
        {0.5f, -0.5f, 2.0f, 45.0f}, {1.0f, -1.0f, 2.0f, 90.0f}, {3.0f, -1.0f, 2.0f, 90.0f},
    };
    for (const Case& c : cases) {
        animator->Play("Take 001", 0, c.time);
        // A frame of no length writes the pose without moving the time.
        Frame(0.0f);
        EXPECT_FLOAT_EQ(Time01(), c.time);
        EXPECT_NEAR(StringZ(), c.z, 1e-5f) << c.time;
        EXPECT_NEAR(hand->transform()->localScale().x, c.scale, 1e-5f) << c.time;
        EXPECT_NEAR(bow->transform()->localEulerAngles().y, c.yaw, 1e-3f) << c.time;
    }
}

// The step is frame time * animator speed * state speed * parameter / clip length. In the last
// case this is 0.25 * 0.5 * 2 * -2 / 2 = -0.25.
TEST_F(AnimatorTest, TimeAdvancesByFrameTimeSpeedsAndParameterOverLength) {
    struct Case { float animatorSpeed; float stateSpeed; float parameter; float expected; };
    const Case cases[] = {
        {1, 1, 1, 0.125f},   // 0.25 s of a 2 s clip
        {2, 1, 1, 0.25f},
        {1, 3, 1, 0.375f},
        {1, 1, 2, 0.25f},
        {1, 1, -1, -0.125f},
        {0, 1, 1, 0.0f},
        {0.5f, 2, -2, -0.25f},
    };
    for (const Case& c : cases) {
        AnimatorState state{"S", Clip(kDrawClip), c.stateSpeed, "SingSpeed"};
        GameObject* go = scene.CreateGameObject("case");
        // This object has no Hand child, so most of the clip finds no target; only the time is of
        // interest.
        auto* a = go->AddComponent<Animator>();
        a->AddState(state);
        NullFieldContext ctx;
        const Json params = {{"floats", {{"SingSpeed", c.parameter}}}};
        FieldVisitor reader = FieldVisitor::Reader(params, ctx);
        a->Reflect(reader);
        a->SetSpeed(c.animatorSpeed);
        a->Play("S");
        Frame(0.25f);
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, c.expected)
            << c.animatorSpeed << " " << c.stateSpeed << " " << c.parameter;
        // Keeps the animators of finished cases from running in the next case's frame.
        DestroyImmediate(go);
    }
}

TEST_F(AnimatorTest, ParameterChangesTakeEffectNextFrame) {
    animator->Play("Take 001");
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
    animator->SetFloat("SingSpeed", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("SingSpeed"), 2.0f);
    Frames(2, 0.25f);
    // Two frames at double speed add 0.25 each to 0.25. The time already reached is not rescaled
    // by the new parameter.
    EXPECT_FLOAT_EQ(Time01(), 0.75f);
    animator->SetFloat("SingSpeed", 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.75f);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorPoses) {
    animator->Play("Take 001");
    Frames(4, 0.25f);
    ASSERT_FLOAT_EQ(Time01(), 0.5f);
    animator->SetEnabled(false);
    // No key of the clip yields 7, so a pose written while disabled would show.
    string->transform()->SetLocalPosition(Vector3(0, 0, 7));
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.5f);
    EXPECT_FLOAT_EQ(StringZ(), 7.0f);
    animator->Play("Take 001", -1, 0.0f);  // a play while disabled changes the time, not the pose
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.0f);
    EXPECT_FLOAT_EQ(StringZ(), 7.0f);

    animator->SetEnabled(true);
    // Continues from the 0 set while disabled, with no catching up for the frames missed: two
    // steps give 0.25 and z -0.25.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
    EXPECT_FLOAT_EQ(StringZ(), -0.25f);
}

TEST_F(AnimatorTest, AnimatorOnAnInactiveObjectIsFrozen) {
    animator->Play("Take 001");
    Frames(2, 0.25f);
    bow->SetActive(false);
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
}

// Scaled time counts: a scale of 0 stops the animator, and at 2 a single frame of 0.25 s moves it
// 0.5 s, a quarter of the clip.
TEST_F(AnimatorTest, AnimatorsRunOnGameTime) {
    animator->Play("Take 001");
    Time::SetTimeScale(0.0f);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.0f);
    Time::SetTimeScale(2.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
}

// Only an explicit time restarts a state that is already playing, so a repeated Play does not make
// the motion jump back.
TEST_F(AnimatorTest, PlayingTheCurrentStateWithoutATimeKeepsItsTime) {
    animator->Play("Take 001");
    Frames(2, 0.25f);
    animator->Play("Take 001");
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
    animator->Play("Take 001", -1, 0.0f);
    EXPECT_FLOAT_EQ(Time01(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsAnErrorAndChangesNothing) {
    animator->Play("Take 001");
    Frames(2, 0.25f);
    LogCapture log;
    animator->Play("Take 002");
    // The state exists but layer 3 does not; were the call obeyed, the time would drop to 0.
    animator->Play("Take 001", 3, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("no state named 'Take 002'", LogLevel::Error));
    EXPECT_EQ(animator->currentStateName(), "Take 001");
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
}

TEST_F(AnimatorTest, DefaultStateStartsWhenNothingWasPlayed) {
    // The default state is entered by the first frame, not by AddState, so no name is reported
    // yet. That first frame already advances it, as two frames give 0.25.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().name.empty());
    Frames(2, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Take 001");
    EXPECT_FLOAT_EQ(Time01(), 0.25f);
}

TEST_F(AnimatorTest, UndeclaredParametersWarnAndReadAsDefaults) {
    LogCapture log;
    animator->SetFloat("Nope", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
    animator->SetBool("Nada", true);
    EXPECT_FALSE(animator->GetBool("Nada"));
    // Each of the four calls above warns, the reads as well as the writes.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    animator->SetBool("BeginShoot", true);
    EXPECT_TRUE(animator->GetBool("BeginShoot"));
}

TEST_F(AnimatorTest, LoopingClipWrapsItsPoseWhileTimeGrows) {
    auto* a = scene.CreateGameObject("Spinner")->AddComponent<Animator>();
    scene.CreateGameObject("Blade", a->transform());
    a->AddState({"Spin", Clip(R"({"length": 1, "loop": true, "tracks": [{"path": "Blade", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}]})"), 1.0f, ""});
    a->Play("Spin");
    Frames(5, 0.25f);
    // Five steps of a 1 s clip. The reported time keeps the whole loop, while the pose uses the
    // remainder 0.25: x = 0.25 * 4 = 1.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().loop);
    EXPECT_FLOAT_EQ(a->transform()->Find("Blade")->localPosition().x, 1.0f);
}

TEST_F(AnimatorTest, MissingChildIsWarnedOnceAndTheRestStillMoves) {
    // Takes String away with its parent, so the fixture's hand and string must not be used after
    // this.
    DestroyImmediate(hand);
    LogCapture log;
    animator->Play("Take 001");
    Frames(6, 0.25f);
    // One warning for each missing path, not for each of the six frames.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // "Hand/String" and "Hand"
    EXPECT_NEAR(bow->transform()->localEulerAngles().y, 67.5f, 1e-3f);
}

TEST_F(AnimatorTest, StatesAndParametersLoadFromFields) {
    // The "clip" field below names this resource, so it has to be added before the fields are
    // read.
    Resources::Add(Clip(kDrawClip, "hand_draw"));
    auto* a = scene.CreateGameObject("Loaded")->AddComponent<Animator>();
    NullFieldContext ctx;
    const Json fields = Json::parse(R"({
        "states": [{"name": "Idle"}, {"name": "Draw", "clip": "hand_draw", "speedParameter": "DrawSpeed"}],
        "defaultState": "Draw", "speed": 1, "floats": {"DrawSpeed": 4}, "bools": {}})");
    FieldVisitor reader = FieldVisitor::Reader(fields, ctx);
    a->Reflect(reader);
    reader.FinishRead();
    ASSERT_TRUE(reader.ok()) << reader.errors().front();
    Frame(0.25f);
    EXPECT_EQ(a->currentStateName(), "Draw");
    // The parameter 4 speeds up the state: 0.25 * 4 / 2 = 0.5. "Draw" runs without a Play, being
    // the default state although it is second in the list.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    a->Play("Idle");
    Frame(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);  // a state without a clip lasts 1 s
    Resources::Clear();
}

TEST_F(AnimatorTest, DriverCanPlayAndReadTheTime) {
    NullFieldContext ctx;
    // The arguments stand in the order of Play: state, layer, normalized time.
    const Json playArgs = Json::array({"Take 001", -1, 0.5});
    FieldVisitor play = FieldVisitor::Caller("PlayAt", playArgs, ctx);
    animator->Reflect(play);
    ASSERT_TRUE(play.ok());
    const Json none = Json::array();
    FieldVisitor ask = FieldVisitor::Caller("normalizedTime", none, ctx);
    animator->Reflect(ask);
    // No frame runs in between, so the time is still the one played at; 0.5 is exact in binary,
    // which makes comparing for equality sound.
    EXPECT_EQ(ask.result(), Json(0.5f));
}

}  // namespace
}  // namespace qf
