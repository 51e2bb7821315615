/*
 * Drives scene switches through whole GameLoop frames and checks when the old scene gives way to
 * the new one. SetUp writes three scene files, makes Loading the active scene and lowers the steps
 * per frame, so that loading GameScene takes long enough to observe. The tests ask for a load, run
 * frames by count or through RunUntilDone, and read the result from the operation, the active
 * scene and the Events() list. Step count and deterministic mode are static settings, so TearDown
 * puts them back.
 */
#include "AssetsFixture.h"
#include "engine/platform/GameLoop.h"
#include <algorithm>
#include <chrono>
#include <thread>

namespace qf::test {
namespace {

// ManyObjects("Target", 2) gives Target0 with count 0 and Target1 with count 1. The count equals
// the number in the name, so a test can tell that an object got its own fields.
std::string ManyObjects(const std::string& prefix, int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += R"({"name": ")" + prefix + std::to_string(i) + R"(", "components": [{"type": "Probe", "count": )" +
                std::to_string(i) + "}]}";
    }
    return text + "]}";
}

class SceneManagerTest : public AssetsTest {
protected:
    void SetUp() override {
        // Must come first: it resets the scene manager and sets the assets root that the load
        // below searches.
        AssetsTest::SetUp();
        assets.Write("scenes/Loading.json", R"({"objects": [{"name": "Tips", "components": [{"type": "Probe"}]}]})");
        assets.Write("scenes/GameScene.json", ManyObjects("Target", 40));
        assets.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"path": "B"}}]}]})");
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("Loading"));
        // GameScene takes 120 steps, which is 15 frames at 8 a frame but would be only 2 at 64.
        SceneManager::SetAsyncStepsPerFrame(8);
        // Forgets the waking of Loading, so tests see only what happens after this point.
        Events().clear();
    }
    void TearDown() override {
        SceneManager::SetAsyncStepsPerFrame(64);
        SceneManager::SetDeterministicLoading(false);
        AssetsTest::TearDown();
    }
    // Frames until the operation is done. While the worker still parses the file, frames are
    // spaced out a little and not counted: however slow the machine, the parse may take up to a
    // generous time limit, and the steps after it a bounded number of frames.
    std::vector<float> RunUntilDone(const SceneLoadOperation& op, int maxFrames = 20000) {
        const auto parseDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        std::vector<float> seen;
        // The header has no increment: a frame is counted only in the else branch below.
        for (int frames = 0; frames < maxFrames && !op.isDone();) {
            GameLoop::Frame(1.0f / 60.0f);
            seen.push_back(op.progress());
            // Progress of exactly 0 is taken to mean that parsing goes on. After the deadline such
            // frames count as well, so a load that never moves still ends the loop.
            if (op.progress() == 0.0f && std::chrono::steady_clock::now() < parseDeadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                ++frames;
        }
        return seen;
    }
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToOneAndSwitchesScenes) {
    auto op = SceneManager::LoadSceneAsync("GameScene");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_TRUE(SceneManager::isLoading());
    const std::vector<float> seen = RunUntilDone(*op);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded()) << op->error();
    EXPECT_EQ(op->progress(), 1.0f);
    // Equal neighbours count as sorted, so the run of zeros during parsing is fine; only a step
    // backwards fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // 40 objects and 80 components at 8 steps a frame: the load is spread over many frames, and
    // the progress passes through values strictly between 0 and 1 on the way.
    EXPECT_GE(seen.size(), 15u);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.3f && p < 0.9f; }));

    Scene& scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.name(), "GameScene");
    EXPECT_EQ(scene.roots().size(), 40u);
    EXPECT_EQ(scene.Find("Loading"), nullptr);
    EXPECT_FALSE(SceneManager::isLoading());
}

// The exact frame can be asserted because, in this mode, the time the parse takes does not shift
// it.
TEST_F(SceneManagerTest, ADeterministicLoadTakesTheSameFramesEveryRun) {
    SceneManager::SetDeterministicLoading(true);
    auto op = SceneManager::LoadSceneAsync("GameScene");
    // 40 objects and 80 components at 8 steps a frame: 15 frames, switching at the end of the last.
    for (int frame = 1; frame <= 14; ++frame) {
        GameLoop::Frame(1.0f / 60.0f);
        ASSERT_FALSE(op->isDone()) << "frame " << frame;
    }
    // 14 frames have done 112 of the 120 steps; the last 8 and the switch fall in the next frame.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    GameLoop::Frame(1.0f / 60.0f);
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
}

// Searches for the event instead of expecting it first, because Loading keeps running during the
// load and adds events of its own, such as Start:Tips.
TEST_F(SceneManagerTest, TheOldSceneIsDestroyedBeforeTheNewOneWakes) {
    auto op = SceneManager::LoadSceneAsync("GameScene");
    RunUntilDone(*op);
    ASSERT_TRUE(op->succeeded());
    const auto destroyed = std::find(Events().begin(), Events().end(), "OnDestroy:Tips");
    ASSERT_NE(destroyed, Events().end());
    // The event after the destruction is read next, so it must exist.
    ASSERT_NE(destroyed + 1, Events().end());
    EXPECT_EQ(*(destroyed + 1), "Awake:Target0");
    // Awake runs in file order, after every field is set.
    auto* last = SceneManager::GetActiveScene().Find("Target39")->GetComponent<Probe>();
    EXPECT_EQ(last->countAtAwake, 39);
}

// Two frames do at most 16 of 120 steps, so the load cannot be finished even if parsing takes no
// time. That also keeps the tips pointer valid, as its scene is still active.
TEST_F(SceneManagerTest, TheOldSceneKeepsRunningWhileTheNewOneLoads) {
    auto* tips = SceneManager::GetActiveScene().Find("Tips")->GetComponent<Probe>();
    auto op = SceneManager::LoadSceneAsync("GameScene");
    GameLoop::Frame(1.0f / 60.0f);
    GameLoop::Frame(1.0f / 60.0f);
    ASSERT_FALSE(op->isDone());
    EXPECT_EQ(tips->updates, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

// The file parses, but its reference to B has no object to find. The failure is reported through
// the operation, which counts as done without having succeeded.
TEST_F(SceneManagerTest, ABrokenAsyncLoadFailsAndKeepsTheCurrentScene) {
    auto op = SceneManager::LoadSceneAsync("Broken");
    RunUntilDone(*op);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(op->error().find("Broken.json: /objects/0/components/0/target: reference points nowhere"), std::string::npos)
        << op->error();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    // Looks for A alone, since the running Loading scene may have added events.
    EXPECT_TRUE(std::none_of(Events().begin(), Events().end(), [](const std::string& e) { return e == "Awake:A"; }));

    // An unknown name fails at once: the operation comes back already done, with no frame run.
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->succeeded());
}

// Unlike the async call, this one ignores the 8 steps a frame: the 40 objects are built and active
// after a single frame.
TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    auto* tips = SceneManager::GetActiveScene().Find("Tips")->GetComponent<Probe>();
    SceneManager::LoadScene("GameScene");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    GameLoop::Frame(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
    // The frame in which the switch was asked for still ran the old scene.
    EXPECT_EQ(Events().front(), "Start:Tips");
    (void)tips;
}

// The first operation must be finished as failed the moment the second is requested, or code
// waiting on it would wait forever. The new target is the scene already active, which is loaded
// again all the same.
TEST_F(SceneManagerTest, ALaterRequestReplacesALoadUnderWay) {
    auto first = SceneManager::LoadSceneAsync("GameScene");
    GameLoop::Frame(1.0f / 60.0f);
    auto second = SceneManager::LoadSceneAsync("Loading");
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(first->succeeded());
    RunUntilDone(*second);
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_EQ(SceneManager::GetActiveScene().Find("Target0"), nullptr);
}

}  // namespace
}  // namespace qf::test
