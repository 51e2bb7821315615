// The sound device back end, on SDL's dummy audio driver (a device that needs no hardware).
#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <gtest/gtest.h>

namespace qf {
namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Audio::UseSilentBackend();
        // SDL reads its driver choice from this variable, and the tests change it for the whole
        // process, so the old value is kept for TearDown.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // getenv returns null for an unset variable, which a std::string cannot be built from.
        savedDriver = old ? old : "";
    }
    void TearDown() override {
        Audio::StopAll();
        Audio::UseSilentBackend();
        if (savedDriver.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        Time::Reset();
    }
    std::string savedDriver;
    Scene scene{"device"};
};

TEST_F(AudioDeviceTest, MissingDeviceIsOneWarningAndSoundsGoOnSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // A failed open leaves the silent back end in place, so the source below still plays and keeps
    // time.
    EXPECT_STREQ(Audio::backendName(), "null");

    auto* s = scene.CreateGameObject("shot")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Silent("shot", 0.25f));
    s->Play();
    test::StepFrame(scene, 0.125f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioDeviceTest, DeviceKeepsTheSameStateMachine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An SDL build may lack the dummy driver; that says nothing about this code, so the test is
    // skipped, not failed.
    if (!Audio::OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(Audio::deviceOpen());
    EXPECT_STREQ(Audio::backendName(), "sdl");

    std::vector<int16_t> tone(11025);
    // A sawtooth that repeats every 100 samples and runs from -10000 to 9800, well inside the
    // 16-bit range.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    auto clip = AudioClip::FromSamples("tone", 22050, 1, tone);  // 0.5 s, converted to the device format
    auto* shot = scene.CreateGameObject("shot")->AddComponent<AudioSource>();
    shot->SetClip(clip);
    auto* hold = scene.CreateGameObject("hold")->AddComponent<AudioSource>();
    hold->SetClip(clip);
    hold->SetLoop(true);
    shot->Play();
    hold->Play();
    test::StepFrame(scene, 0.125f);
    hold->SetVolume(0.3f);
    // The first step only starts the sounds; these four add 4 * 0.125 = 0.5 s, the clip's full
    // length. The one-shot ends there, while the loop wraps to time 0.
    test::StepFrames(scene, 4, 0.125f);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(hold->isPlaying());
    EXPECT_FLOAT_EQ(hold->time(), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::Get().Volume(hold->voice()), 0.3f);
    // Switching the loop off does not cut the sound: it plays its current pass to the end, another
    // 0.5 s.
    hold->SetLoop(false);
    test::StepFrames(scene, 4, 0.125f);
    EXPECT_FALSE(hold->isPlaying());

    Audio::UseSilentBackend();
    EXPECT_FALSE(Audio::deviceOpen());
    EXPECT_STREQ(Audio::backendName(), "null");
}

}  // namespace
}  // namespace qf
