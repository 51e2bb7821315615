/*
 * Plays silent clips through AudioSource and steps frames of fixed length to check when sounds
 * start, wrap, pause and end. A source hands its sound to the shared AudioMixer, which gives it a
 * channel and passes changes on to an output; some tests install a recording output to see what
 * arrives there. A sound stands at time 0 after the first frame stepped, so n frames give n - 1
 * frames of sound. Mixer, back end and clock are global, so the fixture resets them around each
 * test.
 */
#include "AudioTestSupport.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/audio/Audio.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

using test::StepFrame;
using test::StepFrames;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Audio::UseSilentBackend();
        Audio::StopAll();
    }
    void TearDown() override {
        Audio::StopAll();
        Audio::UseSilentBackend();
        Time::Reset();
    }
    // The clip gets the object's name, so a log line reads the same whichever of the two it
    // quotes. The source is returned without being played.
    AudioSource* MakeSource(const std::string& name, float seconds, bool loop = false) {
        GameObject* go = scene.CreateGameObject(name);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Silent(name, seconds));
        source->SetLoop(loop);
        return source;
    }

    // Installs an output that records, per channel, what the mixer asked of it.
    void Record() { AudioMixer::Get().SetOutput(std::make_unique<test::RecordingOutput>(&out)); }

    std::vector<test::RecordingOutput::ChannelState> out;  // outlives the output, removed in TearDown
    Scene scene{"audio"};
    static constexpr float kFrame = 0.125f;  // exact in binary, so clip ends fall on frame edges
};

TEST_F(AudioSourceTest, SilentBackendIsTheDefault) {
    EXPECT_STREQ(Audio::backendName(), "null");
    EXPECT_FALSE(Audio::deviceOpen());
}

TEST_F(AudioSourceTest, OneShotEndsAfterTheClipLength) {
    AudioSource* s = MakeSource("shot", 0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    StepFrame(scene, kFrame);  // the frame it starts in
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // Three frames after the starting one give 3 * 0.125 = 0.375 s, one frame short of the clip's
    // end.
    StepFrames(scene, 3, kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
    StepFrame(scene, kFrame);
    EXPECT_FALSE(s->isPlaying());
    // A finished sound reports time 0, not the clip's length.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, LoopGoesOnAndItsTimeWraps) {
    AudioSource* s = MakeSource("hold", 0.5f, true);
    s->Play();
    // Two full passes of 0.5 s leave 1.375 - 1.0 = 0.375 s.
    StepFrames(scene, 1 + 11, kFrame);  // 1.375 s of sound
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
}

TEST_F(AudioSourceTest, LoopSetRightAfterPlayLoopsFromTheStart) {
    // The way a cue manager starts music: play, then switch looping on in the same frame.
    Record();
    AudioSource* s = MakeSource("music", 0.5f);
    s->Play();
    s->SetLoop(true);
    StepFrame(scene, kFrame);
    const auto& ch = out[s->voice().channel];
    EXPECT_TRUE(ch.sounding);
    EXPECT_TRUE(ch.loop);
    // A single start shows that switching the loop on did not restart the sound.
    EXPECT_EQ(ch.starts, 1);
    // Ten more frames are 1.25 s, far past the 0.5 s clip, so only a looping sound is still
    // playing.
    StepFrames(scene, 10, kFrame);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingSound) {
    Record();
    AudioSource* s = MakeSource("music", 2.0f, true);
    s->SetVolume(1.0f);
    s->Play();
    StepFrame(scene, kFrame);
    // The voice's channel is also the index into the recorded states.
    const uint32_t ch = s->voice().channel;
    EXPECT_FLOAT_EQ(out[ch].volume, 1.0f);

    struct Case { float set; float expected; };
    // Values are clamped to 0 to 1, so 1.5 becomes 1 and -2 becomes 0. Source, mixer and output
    // must agree, and volume 0 must leave the sound playing.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}}) {
        s->SetVolume(c.set);
        EXPECT_FLOAT_EQ(s->volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(AudioMixer::Get().Volume(s->voice()), c.expected) << c.set;
        EXPECT_FLOAT_EQ(out[ch].volume, c.expected) << c.set;
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, VolumeSetThroughFieldsReachesThePlayingSound) {
    AudioSource* s = MakeSource("music", 2.0f, true);
    s->Play();
    StepFrame(scene, kFrame);
    NullFieldContext ctx;
    // Names just two of the four reflected fields. They arrive through Reflect and not through the
    // setters, yet must change the sound already playing.
    const Json fields = {{"volume", 0.25}, {"loop", false}};
    FieldVisitor reader = FieldVisitor::Reader(fields, ctx);
    s->Reflect(reader);
    reader.FinishRead();
    ASSERT_TRUE(reader.ok());
    EXPECT_FLOAT_EQ(AudioMixer::Get().Volume(s->voice()), 0.25f);
    EXPECT_FALSE(AudioMixer::Get().IsLooping(s->voice()));
}

TEST_F(AudioSourceTest, StopEndsTheSoundAndPlayRestartsIt) {
    AudioSource* s = MakeSource("hold", 1.0f, true);
    s->Play();
    StepFrames(scene, 3, kFrame);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::playingCount(), 0);
    s->Play();
    StepFrame(scene, kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // The restart must replace the old voice; a second one beside it would make the count 2.
    s->Play();  // playing again restarts from the beginning
    EXPECT_EQ(Audio::playingCount(), 1);
}

TEST_F(AudioSourceTest, PausedSoundKeepsItsTime) {
    AudioSource* s = MakeSource("shot", 0.5f);
    s->Play();
    StepFrames(scene, 3, kFrame);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Ten paused frames are 1.25 s, longer than the whole clip, so a clock that kept running would
    // have ended it.
    StepFrames(scene, 10, kFrame);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    // Time goes on from 0.25 s at once, with no extra starting frame: one frame reaches 0.375, the
    // second 0.5, where the clip ends.
    s->UnPause();
    StepFrames(scene, 1, kFrame);
    EXPECT_TRUE(s->isPlaying());
    StepFrames(scene, 1, kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SoundTimeIsRealTimeAndIgnoresTimeScale) {
    AudioSource* s = MakeSource("shot", 0.5f);
    s->Play();
    StepFrame(scene, kFrame);
    // Scaled time now stands still, but two more frames must still add 0.25 s of sound.
    Time::SetTimeScale(0.0f);
    StepFrames(scene, 2, kFrame);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, SeveralScenesInOneFrameAdvanceSoundOnce) {
    Scene other("other");
    AudioSource* s = MakeSource("shot", 1.0f);
    s->Play();
    StepFrame(scene, kFrame);
    // One frame begins, but the end-of-frame phases run for two scenes. Advancing the sound once
    // per scene would give 0.25 s instead of 0.125.
    Time::BeginFrame(kFrame);
    FrameSystems::Run(FramePhase::PostLateUpdate, scene);
    FrameSystems::Run(FramePhase::PostLateUpdate, other);
    FrameSystems::Run(FramePhase::EndOfFrame, scene);
    FrameSystems::Run(FramePhase::EndOfFrame, other);
    EXPECT_FLOAT_EQ(s->time(), kFrame);
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnce) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) sources.push_back(MakeSource("s" + std::to_string(i), 1.0f));
    for (AudioSource* s : sources) s->Play();
    StepFrame(scene, kFrame);
    EXPECT_EQ(Audio::playingCount(), 20);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, WhenChannelsRunOutTheOldestOneShotGivesWay) {
    AudioSource* music = MakeSource("music", 1.0f, true);
    music->Play();
    std::vector<AudioSource*> shots;
    // The loop holds one channel already, so these one-shots fill the rest.
    for (int i = 0; i < AudioMixer::kChannels - 1; ++i) {
        shots.push_back(MakeSource("shot" + std::to_string(i), 1.0f));
        shots.back()->Play();
        // A tiny step gives each shot a different age, so "oldest" is clear. The steps together
        // must stay below the 1 s clip length, or the first shots would end before the channels
        // are full.
        StepFrame(scene, 0.001f);
    }
    ASSERT_EQ(Audio::playingCount(), AudioMixer::kChannels);

    AudioSource* late = MakeSource("late", 1.0f);
    late->Play();
    EXPECT_TRUE(late->isPlaying());
    EXPECT_FALSE(shots[0]->isPlaying());  // the oldest one-shot
    EXPECT_TRUE(music->isPlaying());      // older, but a loop
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(shots[i]->isPlaying()) << i;
    EXPECT_EQ(Audio::playingCount(), AudioMixer::kChannels);

    AudioSource* later = MakeSource("later", 1.0f);
    later->Play();
    // The next in age gives way; the late sound is the newest and keeps its channel.
    EXPECT_FALSE(shots[1]->isPlaying());
    EXPECT_TRUE(late->isPlaying());
}

TEST_F(AudioSourceTest, LoopsAreNeverCutForANewSound) {
    std::vector<AudioSource*> loops;
    for (int i = 0; i < AudioMixer::kChannels; ++i) {
        loops.push_back(MakeSource("loop" + std::to_string(i), 1.0f, true));
        loops.back()->Play();
    }
    // With loops on every channel there is nothing to take over, so the new sound is dropped with
    // a warning and Play leaves the source stopped.
    LogCapture log;
    AudioSource* shot = MakeSource("shot", 1.0f);
    shot->Play();
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(log.Contains("'shot' is not played", LogLevel::Warning));
    for (AudioSource* s : loops) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwake) {
    AudioSource* s = MakeSource("hold", 1.0f, true);
    s->SetPlayOnAwake(true);
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // The earlier sound is not resumed; playOnAwake starts the clip anew. The last part shows
    // this: with the flag off, enabling stays silent.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());

    s->SetPlayOnAwake(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayWhileDisabledIsRefusedWithAWarning) {
    AudioSource* s = MakeSource("shot", 1.0f);
    s->SetEnabled(false);
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesItsChannel) {
    AudioSource* s = MakeSource("hold", 1.0f, true);
    s->Play();
    EXPECT_EQ(Audio::playingCount(), 1);
    Destroy(s->gameObject());
    // The channel count is read only after a full frame, so nothing is demanded of the channel
    // between Destroy and that point.
    StepFrame(scene, kFrame);
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldSound) {
    AudioSource* s = MakeSource("a", 1.0f, true);
    s->Play();
    // Setting a clip stops the old sound without starting the new one, even on a looping source;
    // the caller has to call Play again.
    s->SetClip(AudioClip::Silent("b", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, SourceWithoutAClipStaysSilent) {
    GameObject* go = scene.CreateGameObject("silent");
    auto* s = go->AddComponent<AudioSource>();
    LogCapture log;
    s->Play();
    StepFrame(scene, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // Only errors are ruled out here; the test would accept a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AudioSourceTest, ReflectListsFieldsAndOperations) {
    AudioSource* s = MakeSource("shot", 1.0f);
    FieldVisitor lister = FieldVisitor::Lister();
    s->Reflect(lister);
    // Compares the order too, so moving a field within Reflect breaks this line.
    EXPECT_EQ(lister.fieldNames(), (std::vector<std::string>{"clip", "loop", "volume", "playOnAwake"}));
    NullFieldContext ctx;
    const Json noArgs = Json::array();  // the caller keeps a reference to its arguments
    // A Caller visitor runs the method whose name matches; called() tells whether one did.
    FieldVisitor play = FieldVisitor::Caller("Play", noArgs, ctx);
    s->Reflect(play);
    EXPECT_TRUE(play.called());
    FieldVisitor ask = FieldVisitor::Caller("isPlaying", noArgs, ctx);
    s->Reflect(ask);
    // The answer comes back as JSON and is true right after Play, before a frame has been stepped.
    EXPECT_EQ(ask.result(), Json(true));
}

}  // namespace
}  // namespace qf
