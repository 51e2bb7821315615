/*
 * WavBytes builds a sound in memory and WriteBytes puts it on disk, where engine code can load it
 * like a shipped asset. A RecordingOutput stands in for a real device and notes the latest state
 * of each channel in a vector the test owns, so a test steps the scene and then reads that vector.
 * StepFrame fixes the order of a frame; no real time has to pass, because the caller supplies the
 * seconds.
 */
#pragma once
// Fixture pieces for the audio tests: WAV files written on the spot, an output that records what
// the mixer asks of it, and frame stepping through the real frame phases.
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qf::test {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps bytes equal to a newline from being translated on Windows. The temporary
    // stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit PCM WAV file with a quiet tone.
inline std::string WavBytes(float seconds, int frequency = 22050, int channels = 1) {
    const uint32_t frames = static_cast<uint32_t>(seconds * frequency);
    const uint32_t dataBytes = frames * channels * 2;
    std::string b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Half a second of mono at 22050 Hz is 11025 frames, so 22050
    // data bytes and 22086 here.
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    b += "data";
    u32(dataBytes);
    // A sawtooth from -1000 to 960 that repeats every 50 samples. The cast through int16_t keeps
    // the two's complement bits of the negative values.
    for (uint32_t i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>((i % 50) * 40 - 1000)));
    return b;
}

// Records the calls an output receives, per channel.
class RecordingOutput final : public AudioOutput {
public:
    struct ChannelState {
        bool sounding = false;
        bool loop = false;
        bool paused = false;
        // Negative until the first Start or SetVolume, so a channel never touched differs from a
        // silent one.
        float volume = -1.0f;
        int starts = 0;
    };
    // The vector stays the caller's and must outlive this output. Earlier contents are replaced by
    // one fresh entry per mixer channel.
    explicit RecordingOutput(std::vector<ChannelState>* state) : state_(state) {
        state_->assign(AudioMixer::kChannels, {});
    }
    const char* name() const override { return "recording"; }
    void Start(int ch, const std::shared_ptr<AudioClip>&, bool loop, float volume) override {
        auto& c = (*state_)[ch];
        c.sounding = true;
        c.loop = loop;
        c.paused = false;
        c.volume = volume;
        ++c.starts;
    }
    // Only the sounding flag drops; volume, loop and the start count stay readable afterwards.
    void Stop(int ch) override { (*state_)[ch].sounding = false; }
    void Pause(int ch) override { (*state_)[ch].paused = true; }
    void Resume(int ch) override { (*state_)[ch].paused = false; }
    void SetVolume(int ch, float volume) override { (*state_)[ch].volume = volume; }
    void SetLoop(int ch, bool loop, float) override { (*state_)[ch].loop = loop; }
    void Keep(int, bool) override {}
    void StopAll() override {
        for (auto& c : *state_) c.sounding = false;
    }

private:
    std::vector<ChannelState>* state_;
};

// One frame of `realSeconds` through the phases audio takes part in.
inline void StepFrame(Scene& scene, float realSeconds) {
    Time::BeginFrame(realSeconds);
    scene.RunStarts();
    scene.RunUpdate();
    scene.RunLateUpdate();
    FrameSystems::Run(FramePhase::PostLateUpdate, scene);
    // Destruction comes after the PostLateUpdate systems and before the EndOfFrame ones, so the
    // former still meet objects destroyed this frame. It is given delta time, not the real
    // seconds.
    scene.FlushDestroyed(Time::deltaTime());
    FrameSystems::Run(FramePhase::EndOfFrame, scene);
}

inline void StepFrames(Scene& scene, int count, float realSeconds) {
    for (int i = 0; i < count; ++i) StepFrame(scene, realSeconds);
}

}  // namespace qf::test
