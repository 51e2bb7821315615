/*
 * Checks how animation clips are read from JSON, sampled and loaded as named resources. The first
 * tests hand JSON straight to FromJson and look at the clip or the error text. The later ones go
 * through Resources, whose root and cache are shared by the whole process, so they set the root
 * and clear the cache before loading.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

using Json = nlohmann::json;

// Each text is valid JSON, since Json::parse would throw otherwise; it is FromJson that must
// return null and name the place. The place is a path into the document, with indices from 0:
// /tracks/0/keys/1/time is the second key of the first track, here at 0.5 after a key at 1. A
// length of 1 with a key at 2 is blamed on /length. The numbers 1e39 and 1e300 fit a double, so
// they parse, but exceed the largest float, about 3.4e38.
TEST(AnimationClip, MalformedClipsNameTheFaultyPlace) {
    struct Case { const char* json; const char* where; };
    const Case cases[] = {
        {R"([])", "expected a JSON object"},
        {R"({"tracks": 3})", "/tracks"},
        {R"({"tracks": [], "length": 0})", "/length"},
        {R"({"tracks": [], "speed": 2})", "/speed: unknown field"},
        {R"({"tracks": [{"path": "A", "property": "colour", "keys": [{"time": 0, "value": [0,0,0]}]}]})", "/tracks/0/property"},
        {R"({"tracks": [{"path": "A", "property": "position", "keys": []}]})", "/tracks/0/keys"},
        {R"({"tracks": [{"path": "A", "property": "position", "keys": [{"time": "x", "value": [0,0,0]}]}]})", "/tracks/0/keys/0/time"},
        {R"({"tracks": [{"path": "A", "property": "position", "keys": [{"time": 0, "value": [0,0]}]}]})", "/tracks/0/keys/0/value"},
        {R"({"tracks": [{"path": "A", "property": "scale", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [0,0,0]}]}]})", "/tracks/0/keys/1/time"},
        {R"({"length": 1, "tracks": [{"path": "A", "property": "rotation", "keys": [{"time": 2, "value": [0,0,0]}]}]})", "/length"},
        {R"({"tracks": [{"path": 5, "property": "position", "keys": [{"time": 0, "value": [0,0,0]}]}]})", "/tracks/0/path"},
        // Numbers beyond a float.
        {R"({"tracks": [{"path": "A", "property": "position", "keys": [{"time": 1e300, "value": [0,0,0]}]}]})", "/tracks/0/keys/0/time"},
        {R"({"tracks": [{"path": "A", "property": "position", "keys": [{"time": 0, "value": [1e39,0,0]}]}]})", "/tracks/0/keys/0/value"},
        {R"({"length": 1e300, "tracks": [{"path": "A", "property": "scale", "keys": [{"time": 0, "value": [1,1,1]}]}]})", "/length"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::FromJson(Json::parse(c.json), error), nullptr) << c.json;
        // A substring match, so the rest of the message may be reworded freely.
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(AnimationClip, LengthDefaultsToTheLastKey) {
    std::string error;
    auto clip = AnimationClip::FromJson(Json::parse(R"({"tracks": [
        {"path": "A", "property": "position", "keys": [{"time": 0, "value": [0,0,0]}, {"time": 0.75, "value": [1,0,0]}]},
        {"path": "B", "property": "rotation", "keys": [{"time": 0.25, "value": [0,0,0,1]}]}]})"), error);
    ASSERT_TRUE(clip) << error;
    // The latest key of all tracks decides: 0.75 on A, not 0.25 on B, although B comes last.
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);
    EXPECT_FALSE(clip->loop());
    auto pose = AnimationClip::FromJson(Json::parse(R"({"tracks": [
        {"path": "A", "property": "scale", "keys": [{"time": 0, "value": [2,2,2]}]}]})"), error);
    ASSERT_TRUE(pose) << error;
    // A lone key at 0 would give a length of 0, which an explicit "length" may not have either;
    // the clip gets 1 s instead.
    EXPECT_FLOAT_EQ(pose->length(), 1.0f);
    EXPECT_FLOAT_EQ(pose->tracks()[0].EvaluateVector(0.5f).y, 2.0f);
}

TEST(AnimationClip, RotationsInterpolateTheShortWay) {
    std::string error;
    auto clip = AnimationClip::FromJson(Json::parse(R"({"tracks": [
        {"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 350, 0]}, {"time": 1, "value": [0, 10, 0]}]}]})"),
                                        error);
    ASSERT_TRUE(clip) << error;
    // From 350 to 10 degrees the short way is 20 degrees through 0, so the middle is no rotation
    // at all. The long way would pass through 180 and give a dot product near 0.
    const Quaternion mid = clip->tracks()[0].EvaluateRotation(0.5f);
    // The absolute value is taken because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(mid, math::Euler(0, 0, 0))), 1.0f, 1e-5f);
}

TEST(AnimationClip, LoadsByNameAndReportsABrokenFile) {
    test::TempDir dir;
    dir.Write("animations/nod.json",
              R"({"length": 0.5, "tracks": [{"path": "Head", "property": "rotation", "keys": [{"time": 0, "value": [0,0,0]}]}]})");
    dir.Write("animations/broken.json", R"({"length": 0.5, "tracks": [)");
    Resources::SetRoot(dir.path());
    // Drops clips cached by earlier tests, so that the loads below read the temporary directory.
    Resources::Clear();

    auto nod = Resources::Load<AnimationClip>("nod");
    ASSERT_TRUE(nod);
    EXPECT_EQ(nod->name(), "nod");
    EXPECT_FLOAT_EQ(nod->length(), 0.5f);
    LogCapture log;
    EXPECT_EQ(Resources::Load<AnimationClip>("broken"), nullptr);
    EXPECT_TRUE(log.Contains("animation clip 'broken'", LogLevel::Error));
    // A missing file gives null without an error, so the count below stays at the one from the
    // broken clip.
    EXPECT_EQ(Resources::Load<AnimationClip>("absent"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // Later tests in the process must not find the temporary root or the clips cached from it.
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
}

TEST(AnimationClip, EveryCommittedClipLoads) {
    Resources::SetRoot(QF_ASSETS_DIR);
    Resources::Clear();
    // EXPECT rather than ASSERT, so one run names every clip that fails.
    for (const std::string& name : Resources::List(typeid(AnimationClip)))
        EXPECT_TRUE(Resources::Load<AnimationClip>(name)) << name;
}

}  // namespace
}  // namespace qf
