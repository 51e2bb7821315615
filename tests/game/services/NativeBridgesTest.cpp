/*
 * Checks how the vibration and splash components pass calls to the host platform, on the desktop
 * and under an Android override. Recorders stand where the platform would be, so a test reads the
 * durations or method names that arrived from a vector. The vibration factory, the platform
 * override and the activity pointers are static state, so the fixture's destructor puts them back
 * after a test. Tests for Android set the override before they add the component.
 */
#include "engine/core/Scene.h"
#include "engine/services/RuntimePlatform.h"
#include "engine/services/VibrationFake.h"
#include "game/services/NativeBridge.h"
#include "game/services/VibratorManager.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class RecordingActivity : public HostActivity {
public:
    void Call(const std::string& method) override { calls.push_back(method); }
    std::vector<std::string> calls;
};

class Bridges : public ::testing::Test {
protected:
    Bridges() {
        // The fake writes to the shared vector, so the fixture can read the durations without
        // holding the fake. The factory captures this and must not outlive the fixture.
        Vibration::SetFactory([this] { return std::make_unique<VibrationFake>(vibrations); });
    }
    ~Bridges() override {
        // The scene goes first, so its components are destroyed while the factory, the override
        // and the activity are still in place.
        scene.reset();
        Vibration::SetFactory({});
        RuntimePlatform::ClearOverride();
        NativeBridge::activity.reset();
        HostActivity::currentActivity = nullptr;
    }
    std::shared_ptr<std::vector<int>> vibrations = std::make_shared<std::vector<int>>();
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("GameScene");
};

TEST_F(Bridges, OnTheDesktopVibrationReturnsAtOnce) {
    ASSERT_FALSE(RuntimePlatform::IsAndroid());
    auto* v = scene->CreateGameObject("GameManager")->AddComponent<VibratorManager>();
    ASSERT_TRUE(v->ajoVibrator);
    v->Vibrator(40);
    EXPECT_TRUE(vibrations->empty());
}

TEST_F(Bridges, OnAndroidEveryDurationReachesThePluginZeroIncluded) {
    RuntimePlatform::Override(RuntimePlatformKind::Android);
    auto* v = scene->CreateGameObject("GameManager")->AddComponent<VibratorManager>();
    v->Vibrator(0);
    v->Vibrator(60);
    EXPECT_EQ(*vibrations, (std::vector<int>{0, 60}));
}

TEST_F(Bridges, ASecondVibratorManagerDoesNotReplaceTheFirst) {
    auto* first = scene->CreateGameObject("GameManager")->AddComponent<VibratorManager>();
    auto* second = scene->CreateGameObject("Other")->AddComponent<VibratorManager>();
    EXPECT_EQ(Singleton<VibratorManager>::Instance(), first);
    EXPECT_NE(second, first);
    // Once the first is gone, the next one made takes the slot.
    scene->DestroyImmediate(first->gameObject());
    // The slot stays empty although the second manager is still alive: it is not promoted, and
    // only a newly added one takes over.
    EXPECT_EQ(Singleton<VibratorManager>::Instance(), nullptr);
    auto* third = scene->CreateGameObject("Third")->AddComponent<VibratorManager>();
    EXPECT_EQ(Singleton<VibratorManager>::Instance(), third);
}

TEST_F(Bridges, TheSplashIsHiddenOnTheFirstFrameOnAndroid) {
    RuntimePlatform::Override(RuntimePlatformKind::Android);
    auto activity = std::make_shared<RecordingActivity>();
    // Static, so that the lambda below can read it without a capture; it is reset at the end to
    // let go of the recorder.
    static std::shared_ptr<RecordingActivity> current;
    current = activity;
    HostActivity::currentActivity = [] { return std::shared_ptr<HostActivity>(current); };
    scene->CreateGameObject("NativeBridge")->AddComponent<NativeBridge>();
    EXPECT_TRUE(activity->calls.empty());
    scene->RunStarts();
    EXPECT_EQ(activity->calls, (std::vector<std::string>{"HideSplash"}));
    EXPECT_EQ(NativeBridge::activity, activity);
    current.reset();
}

TEST_F(Bridges, OffAndroidThereIsNoActivityToCall) {
    auto activity = std::make_shared<RecordingActivity>();
    static std::shared_ptr<RecordingActivity> current;
    current = activity;
    HostActivity::currentActivity = [] { return std::shared_ptr<HostActivity>(current); };
    scene->CreateGameObject("NativeBridge")->AddComponent<NativeBridge>();
    scene->RunStarts();
    // RunStarts has already given the component its chance; the direct call must also return
    // quietly while NativeBridge::activity is empty.
    NativeBridge::HideAndroidSplash();
    EXPECT_TRUE(activity->calls.empty());
    EXPECT_FALSE(NativeBridge::activity);
    current.reset();
}

}  // namespace
}  // namespace qf
