// Limits every JSON text from outside is read with: nesting, repeated keys, numbers, and the depth
// of objects in scene and template files (placed templates included).
#include "AssetsFixture.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneSource.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// Nested(3) gives [[[]]]: arrays alone, with no value inside, so the depth of the text equals the
// argument.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonLimits, NestingBeyondTheLimitIsRefusedWithItsPlace) {
    struct Case {
        std::string text;
        bool ok;
        std::string error;
    };
    // The limit itself passes and one level more fails. In the last case kMaxDepth arrays sit
    // under four other containers (the root object, a, b and the object holding c), so the whole
    // text is too deep though the inner part alone would pass.
    const Case cases[] = {
        {Nested(JsonFile::kMaxDepth), true, ""},
        {Nested(JsonFile::kMaxDepth + 1), false, "file.json: /0/0/0/0/"},
        {"{\"id\":" + Nested(50000) + "}", false, "file.json: /id/0/0/"},
        {R"({"a": {"b": [1, 2, {"c": )" + Nested(JsonFile::kMaxDepth) + "}]}}", false, "file.json: /a/b/2/c/0/"},
    };
    for (const Case& c : cases) {
        Json out;
        std::string error;
        // The text is cut to 80 characters because one case runs to more than 100,000.
        EXPECT_EQ(JsonFile::Parse(c.text, "file.json", out, error), c.ok) << c.text.substr(0, 80);
        if (c.ok) continue;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the long path is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    }
}

TEST(JsonLimits, AKeyGivenTwiceIsRefusedWherever) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd": "step", "cmd": "quit"})", R"(command: /cmd: the key "cmd" is given twice)"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "layer": 1, "name": "C"}]})",
         R"(command: /objects/1/name: the key "name" is given twice)"},
    };
    for (const auto& [text, expected] : cases) {
        Json out;
        std::string error;
        // The label leads the error whether or not it is a file name. In the second case another
        // key stands between the two names, and the path still gives the index of the object that
        // repeats it.
        EXPECT_FALSE(JsonFile::Parse(text, "command", out, error)) << text;
        EXPECT_EQ(error, expected);
    }
    // The same key in sibling objects is no repeat.
    Json out;
    std::string error;
    EXPECT_TRUE(JsonFile::Parse(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])", "list", out, error)) << error;
}

TEST(JsonLimits, ANumberBeyondADoubleIsRefused) {
    Json out;
    std::string error;
    // 1e400 is well-formed JSON, but a double ends near 1.8e308. It has to fail here and not reach
    // a field as infinity.
    EXPECT_FALSE(JsonFile::Parse(R"({"x": 1e400})", "file.json", out, error));
    EXPECT_NE(error.find("file.json: malformed JSON"), std::string::npos) << error;
}

class SceneDepth : public AssetsTest {};

// Each child adds an object and an array, so with the outer pair the text is 140,002 levels deep.
// The source keeps the error, and LoadInto must then return false without making a root.
TEST_F(SceneDepth, AFileNested70000ChildrenDeepIsAnErrorAndBuildsNothing) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < 70000; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 70000; ++i) text += "]}";
    text += "]}";
    auto source = SceneSource::FromText(text, "Deep.json", SceneSource::Kind::Scene);
    ASSERT_FALSE(source->ok());
    EXPECT_NE(source->errors().front().find("nested deeper than 64 levels"), std::string::npos)
        << source->errors().front();
    Scene scene("deep");
    EXPECT_FALSE(SceneLoader::LoadInto(scene, source));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneDepth, TemplatesPlacedInsideEachOtherCountTowardTheObjectDepth) {
    // Each template is an object with a child that places the next one: two levels apiece.
    constexpr int kTemplates = SceneSource::kMaxObjectDepth / 2 + 1;
    // No single file nests deeply, so only counting through the placements can find this. With a
    // limit of 64 there are 33 templates: 33 times Link and Joint, plus End, makes 67 objects in a
    // line.
    for (int i = 0; i < kTemplates; ++i) {
        const std::string inner = i + 1 < kTemplates ? R"({"template": "Link)" + std::to_string(i + 1) + "\"}"
                                                     : R"({"name": "End"})";
        assets.Write("prefabs/Link" + std::to_string(i) + ".json",
                     R"({"name": "Link", "children": [{"name": "Joint", "children": [)" + inner + "]}]}");
    }
    assets.Write("scenes/Chain.json", R"({"objects": [{"template": "Link0"}]})");
    auto source = SceneSource::FromFile(assets / "scenes/Chain.json", SceneSource::Kind::Scene);
    ASSERT_FALSE(source->ok());
    EXPECT_NE(source->errors().front().find("objects nested deeper than 64 levels"), std::string::npos)
        << source->errors().front();

    // A chain that stays inside the limit builds.
    assets.Write("scenes/Short.json", R"({"objects": [{"template": "Link)" + std::to_string(kTemplates - 20) + "\"}]}");
    // Starting 20 templates before the end gives 20 times 2 levels plus End, 41 in all, using the
    // same files as the failing chain.
    auto shorter = SceneSource::FromFile(assets / "scenes/Short.json", SceneSource::Kind::Scene);
    EXPECT_TRUE(shorter->ok()) << (shorter->errors().empty() ? "" : shorter->errors().front());
}

}  // namespace
}  // namespace qf::test
