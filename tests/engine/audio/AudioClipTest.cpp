/*
 * Writes small sound files into a temporary folder, makes that folder the resource root, and loads
 * them as clips by name. The tests cover the values read from good files, the different handling
 * of missing and corrupt ones, and the choice between two formats. The root and cache are global,
 * so each test sets them up and puts them back.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(dir.string());
        Resources::Clear();
    }
    void TearDown() override {
        Resources::SetRoot(QF_ASSETS_DIR);
        Resources::Clear();
    }
    // Must stay above dir, which is initialised from it; members are built in the order they are
    // declared.
    test::TempDir temp;
    const std::filesystem::path dir{temp.path()};
};

TEST_F(AudioClipTest, WavClipLoadsByNameWithItsLength) {
    test::WriteBytes(dir / "audio" / "tone.wav", test::WavBytes(0.75f, 22050, 1));
    // Lies in a subfolder, yet is loaded below by its bare name.
    test::WriteBytes(dir / "audio" / "sub" / "stereo.wav", test::WavBytes(0.5f, 44100, 2));
    auto tone = Resources::Load<AudioClip>("tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_EQ(tone->frequency(), 22050);
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_NEAR(tone->length(), 0.75f, 1e-4f);
    auto stereo = Resources::Load<AudioClip>("stereo");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_NEAR(stereo->length(), 0.5f, 1e-4f);
    EXPECT_EQ(Resources::Load<AudioClip>("tone"), tone);  // cached and shared
}

TEST_F(AudioClipTest, MissingClipIsNullWithoutALogLine) {
    std::filesystem::create_directories(dir / "audio");
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("nowhere"), nullptr);
    EXPECT_TRUE(log.lines().empty());  // the caller reports it in its own words
}

TEST_F(AudioClipTest, CorruptClipFileWritesAnErrorLineAndLoadsNothing) {
    std::string truncatedWav = test::WavBytes(0.5f);
    // A plain PCM WAV header takes 44 bytes, so a cut at 30 falls inside it.
    truncatedWav.resize(30);
    std::string brokenOgg = "OggS";
    // The signature is that of a real Ogg page but the rest is filler, so checking the first four
    // bytes is not enough to refuse it.
    brokenOgg += std::string(200, '\x5a');
    struct Case { const char* file; std::string bytes; };
    const Case cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "this is not a sound"},
        {"brokenogg.ogg", brokenOgg},
        {"truncated.wav", truncatedWav},
        {"oggnamedwav.wav", brokenOgg},
    };
    for (const Case& c : cases) test::WriteBytes(dir / "audio" / c.file, c.bytes);
    for (const Case& c : cases) {
        const std::string name = std::filesystem::path(c.file).stem().string();
        // A fresh capture for each case, so the count of one error belongs to this file alone.
        LogCapture log;
        EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr) << c.file;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.file;
        EXPECT_TRUE(log.Contains("audio clip '" + name + "'", LogLevel::Error)) << c.file;
    }
}

TEST_F(AudioClipTest, OggIsPreferredOverWavOfTheSameName) {
    test::WriteBytes(dir / "audio" / "same.wav", test::WavBytes(0.25f));
    // The content need not decode, because FindFile only picks a path.
    test::WriteBytes(dir / "audio" / "same.ogg", "not really ogg");
    EXPECT_NE(Resources::FindFile(typeid(AudioClip), "same").find("same.ogg"), std::string::npos);
}

TEST(AudioClipMade, SilentClipHasTheAskedLength) {
    auto clip = AudioClip::Silent("quiet", 1.5f, 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    // 1.5 s * 22050 frames per second = 33075.
    EXPECT_EQ(clip->frames(), 33075);
    // A negative length gives an empty clip, not an error.
    EXPECT_FLOAT_EQ(AudioClip::Silent("none", -1.0f)->length(), 0.0f);
}

}  // namespace
}  // namespace qf
