/*
 * Runs whole frames through GameLoop::Frame and checks the order of the frame's phases and how fed
 * input reaches the game. One system per phase and the PhaseProbe component all write to a single
 * list of names, so engine phases and component callbacks appear in one sequence. The list fills
 * only while g_recording is set.
 */
#include "DriverFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameSystems.h"
#include "engine/platform/GameLoop.h"

namespace qf::test {
namespace {

bool g_recording = false;
std::vector<std::string>& Phases() {
    static std::vector<std::string> phases;
    return phases;
}
// The phase systems are registered for the whole test program, so frames run by other tests reach
// this too; the flag keeps those out of the list.
void Note(const std::string& what) {
    if (g_recording) Phases().push_back(what);
}

#define QF_TEST_PHASE(phase)                                                                     \
    QF_FRAME_SYSTEM(FramePhase::phase, 1000, "test " #phase, [](Scene&) { Note(#phase); })
QF_TEST_PHASE(EarlyUpdate);
QF_TEST_PHASE(FixedUpdate);
QF_TEST_PHASE(InputEvents);
QF_TEST_PHASE(AfterUpdate);
QF_TEST_PHASE(Animation);
QF_TEST_PHASE(PostLateUpdate);
QF_TEST_PHASE(Render);
QF_TEST_PHASE(EndOfFrame);

class PhaseProbe : public Component {
    QF_COMPONENT(PhaseProbe)
protected:
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before Destroy, which defers: LateUpdate still runs this frame, and OnDestroy
        // comes after Render.
        Note("Update");
        if (Time::frameCount() == 1) Destroy(this);  // goes in FlushDestroyed
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
QF_REGISTER_COMPONENT(PhaseProbe);

class GameLoopTest : public DriverTest {
protected:
    void TearDown() override {
        // Recording stops before the list is cleared, so the next test starts with neither.
        g_recording = false;
        Phases().clear();
        DriverTest::TearDown();
    }
};

TEST_F(GameLoopTest, OneFrameRunsThePhasesInOrder) {
    SceneManager::GetActiveScene().CreateGameObject("Probe")->AddComponent<PhaseProbe>();
    g_recording = true;
    GameLoop::Frame(0.1f);
    EXPECT_EQ(Phases(), (std::vector<std::string>{"EarlyUpdate", "Start", "FixedUpdate", "InputEvents", "Update",
                                                 "AfterUpdate", "Animation", "LateUpdate", "PostLateUpdate", "Render",
                                                 "OnDestroy", "EndOfFrame"}));
    EXPECT_EQ(Time::frameCount(), 1u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
}

// PointerDown comes before the first frame and no PointerUp follows, so the second frame loses the
// edge while the button stays held.
TEST_F(GameLoopTest, InputFedBetweenFramesIsThatFramesEdgeOnly) {
    Input::SetPointerPosition(Vector2(5, 5));
    Input::PointerDown(0);
    GameLoop::Frame(0.1f);
    EXPECT_TRUE(board()->sawPointerDown);
    GameLoop::Frame(0.1f);
    EXPECT_FALSE(board()->sawPointerDown);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace qf::test
