/*
 * Loads scene JSON written as string literals and checks the objects, fields, wake order and error
 * lines that come out. SceneText turns the text into a SceneSource, SceneLoader::LoadInto builds
 * it into a Scene, and Probe components report back through their fields and the shared Events()
 * list. Good input must arrive as written; broken input must leave the scene as it was and log
 * where the fault lies. Two tests go through SceneManager and files on disk instead, and the last
 * one hands single values straight to FieldCodec.
 */
#include "AssetsFixture.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Math.h"

namespace qf::test {
namespace {

// The label stands where a file name would in error lines, so tests that look for "broken.json:
// ..." must pass that label themselves.
std::shared_ptr<const SceneSource> SceneText(const std::string& text, const std::string& label = "test.json") {
    return SceneSource::FromText(text, label, SceneSource::Kind::Scene);
}

// Shared by two tests, the second of which depends on the order of the objects and on the enabled
// and active flags. Range refers both to its own grandchild and to Second, a root that comes later
// in the file, so references cannot be resolved while the objects are still being read in order.
const char* const kGoodScene = R"({
  "objects": [
    {
      "name": "Range",
      "layer": 3,
      "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
      "components": [
        {"type": "Probe", "count": 7, "speed": 2.5, "label": "first", "flag": true, "offset": [1, 0, -1],
         "numbers": [1, 2, 3], "route": [{"at": [0, 0, 5], "wait": 0.5}],
         "target": {"path": "Range/Lane/Board"}, "other": {"path": "Second"}}
      ],
      "children": [
        {"name": "Lane", "children": [
          {"name": "Board", "components": [{"type": "Probe", "enabled": false}]},
          {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
        ]}
      ]
    },
    {"name": "Second", "rect": {"type": "TestRect", "sizeDelta": [40, 20]}, "components": [{"type": "Probe"}]}
  ]
})";

TEST_F(AssetsTest, SceneFileBuildsObjectsComponentsAndFields) {
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, SceneText(kGoodScene)));

    GameObject* range = scene.Find("Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->layer(), 3);
    EXPECT_EQ(range->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(range->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(range->transform()->localScale(), Vector3(2, 2, 2));

    auto* probe = range->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "first");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, Vector3(1, 0, -1));
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    // Stops the test here if the list is empty, since route[0] is read next.
    ASSERT_EQ(probe->route.size(), 1u);
    EXPECT_EQ(probe->route[0].at, Vector3(0, 0, 5));
    EXPECT_EQ(probe->target.get(), scene.Find("Range/Lane/Board"));
    // The path is written the same way as for target, but the field wants a Probe, so it resolves
    // to that component on Second and not to the object.
    EXPECT_EQ(probe->other.get(), scene.Find("Second")->GetComponent<Probe>());

    EXPECT_FALSE(scene.Find("Range/Lane/Board")->GetComponent<Probe>()->enabled());
    EXPECT_FALSE(scene.Find("Range/Lane/Hidden")->activeSelf());

    // Second has a "rect" entry naming TestRect in place of "transform", so its transform must be
    // of that derived type for the cast to succeed.
    auto* rect = dynamic_cast<TestRect*>(scene.Find("Second")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, Vector2(40, 20));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The values compared here are those Probe noted during its Awake, not the ones it holds after the
// load. Setting fields or references after waking would leave the final state right and still fail
// this test.
TEST_F(AssetsTest, FieldsAreSetBeforeAnyAwakeAndAwakeFollowsFileOrder) {
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, SceneText(kGoodScene)));
    auto* probe = scene.Find("Range")->GetComponent<Probe>();
    EXPECT_EQ(probe->countAtAwake, 7);
    EXPECT_TRUE(probe->otherSetAtAwake);  // "Second" comes later in the file
    // The disabled Board wakes but is not enabled; the inactive Hidden does not wake at all.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake:Range", "OnEnable:Range", "Awake:Board", "Awake:Second",
                                                 "OnEnable:Second"}));
    // Loading alone runs no Start, as the list above shows. RunStarts is the separate step that
    // does, and Second, the last root, comes last.
    scene.RunStarts();
    EXPECT_EQ(Events().back(), "Start:Second");
}

struct BrokenCase {
    // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
    const char* error;  // a fragment of the error line
};

// Error lines have the form label, path, message, where the path walks the JSON with indices from
// zero: /objects/0/children/0/components/0/type is the type of the first component of B, the first
// child of A. Text that does not parse has no path, so that case expects a line and column. A new
// case needs a fragment specific enough not to match another error.
const BrokenCase kBroken[] = {
    {"MalformedJson", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "broken.json: malformed JSON at line 3, column"},
    {"NotAnObject", "[1, 2]", "broken.json: /: a scene file holds"},
    {"MissingObjects", "{}", "broken.json: /: missing \"objects\""},
    {"UnknownTopKey", R"({"objects": [], "colour": 1})", "broken.json: /colour: unknown key"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "broken.json: /objects/0/colour: unknown key"},
    {"NameNotString", R"({"objects": [{"name": 5}]})", "broken.json: /objects/0/name: expected a string"},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})", "broken.json: /objects/0/layer: expected an integer from 0 to 31"},
    {"UnknownComponentType", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     "broken.json: /objects/0/children/0/components/0/type: unknown component type 'Nope'"},
    {"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "broken.json: /objects/0/components/0/type: expected the component's type name"},
    {"UnknownTransformType", R"({"objects": [{"name": "A", "transform": {"type": "Nope"}}]})",
     "broken.json: /objects/0/transform/type: unknown transform type 'Nope'"},
    {"ComponentAsTransform", R"({"objects": [{"name": "A", "transform": {"type": "Probe"}}]})",
     "broken.json: /objects/0/transform/type: 'Probe' is not a transform type"},
    {"WrongFieldType", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "seven"}]}]})",
     "broken.json: /objects/0/components/0/count: expected an integer"},
    {"WrongTypeInsideList", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "route": [{"at": [0, 0, 1]}, {"at": "far"}]}]}]})",
     "broken.json: /objects/0/components/0/route/1/at: expected an array of 3 numbers"},
    {"WrongTransformField", R"({"objects": [{"name": "A", "transform": {"localPosition": [1, 2]}}]})",
     "broken.json: /objects/0/transform/localPosition: expected an array of 3 numbers"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": "red"}]}]})",
     "broken.json: /objects/0/components/0/colour: unknown field"},
    {"DanglingReference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"path": "A/Missing"}}]}]})",
     "broken.json: /objects/0/components/0/target: reference points nowhere: no object 'A/Missing'"},
    {"ReferenceOfWrongShape", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A"}]}]})",
     "broken.json: /objects/0/components/0/target: expected a reference"},
    {"ReferenceToObjectWithoutTheComponent", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": {"path": "B"}}]}, {"name": "B"}]})",
     "broken.json: /objects/0/components/0/other: the referenced object has no Probe"},
    {"MissingTemplate", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"prefab": "Nowhere"}}]}]})",
     "broken.json: /objects/0/components/0/target: reference points nowhere: no template named 'Nowhere'"},
    {"MissingAsset", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "badge": "Gold"}]}]})",
     "broken.json: /objects/0/components/0/badge:"},
    // The first root is complete before the second one's field fails: it must go again too.
    {"ErrorInALaterObject", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1}]},
                                            {"name": "B", "components": [{"type": "Probe", "count": 1.5}]}]})",
     "broken.json: /objects/1/components/0/count: expected an integer"},
};

class BrokenSceneTest : public AssetsTest, public ::testing::WithParamInterface<BrokenCase> {};

// Runs once per row of kBroken. Loading is all or nothing: whatever was built before the error
// must be gone again, and nothing may have woken in between.
TEST_P(BrokenSceneTest, NamesTheFileAndPathAndLoadsNothing) {
    const BrokenCase& c = GetParam();
    Scene scene("Main");
    // An object that was there before the load, so that a failed load which cleared the whole
    // scene would be caught too: one object and one root must remain.
    scene.CreateGameObject("Existing");
    // Counted after Existing is made, so its own handles belong to the baseline.
    const size_t live = HandleTable::LiveCount();
    EXPECT_FALSE(SceneLoader::LoadInto(scene, SceneText(c.text, "broken.json")));
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << "missing error: " << c.error;
    // A closing line for the whole file follows the line that names the fault.
    EXPECT_TRUE(log.Contains("broken.json: not loaded", LogLevel::Error));
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.roots().size(), 1u);
    // Handles still live here would mean that half-built objects left the scene without being
    // destroyed.
    EXPECT_EQ(HandleTable::LiveCount(), live);
    EXPECT_TRUE(Events().empty()) << "no Awake may run for a broken file";
}

// Names each test after its row, as in
// Fixtures/BrokenSceneTest.NamesTheFileAndPathAndLoadsNothing/MissingAsset, so a failure can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading goes on past a bad field, both within one component and into the next object, so an
// author sees the faults of a file in one go.
TEST_F(AssetsTest, EveryFieldErrorOfAFileIsReported) {
    Scene scene("Main");
    EXPECT_FALSE(SceneLoader::LoadInto(scene, SceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "count": "x", "speed": "y"}]},
        {"name": "B", "components": [{"type": "Probe", "what": 1}]}]})")));
    EXPECT_TRUE(log.Contains("/objects/0/components/0/count: expected an integer"));
    EXPECT_TRUE(log.Contains("/objects/0/components/0/speed: expected a number"));
    EXPECT_TRUE(log.Contains("/objects/1/components/0/what: unknown field"));
    // Two errors from A and one from B.
    EXPECT_TRUE(log.Contains("test.json: not loaded (3 errors)"));
}

// The path "Piece/Tip" starts from the roots of the file, not of the scene. The scene's root is
// Holder, so a lookup from there would find no Piece; the reference must still reach
// Holder/Piece/Tip.
TEST_F(AssetsTest, LoadsUnderAParentWithPathsRelativeToTheFile) {
    Scene scene("Main");
    GameObject* holder = scene.CreateGameObject("Holder");
    std::vector<GameObject*> roots;
    // The optional arguments after the source are the parent for the file's roots and a list that
    // receives those roots.
    ASSERT_TRUE(SceneLoader::LoadInto(scene, SceneText(R"({"objects": [
        {"name": "Piece", "components": [{"type": "Probe", "target": {"path": "Piece/Tip"}}], "children": [{"name": "Tip"}]}]})"),
                                      holder->transform(), &roots));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], scene.Find("Holder/Piece"));
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->target.get(), scene.Find("Holder/Piece/Tip"));
}

// The JSON is the same as in the MissingAsset case above. There the load fails because no Badge is
// known by that name; here one has been added first.
TEST_F(AssetsTest, AssetFieldsResolveByName) {
    auto gold = std::make_shared<Badge>();
    gold->SetName("Gold");
    Resources::Add<Badge>(gold);
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(
        scene, SceneText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "badge": "Gold"}]}]})")));
    // The field must refer to the very asset that was registered, not to an equal one.
    EXPECT_EQ(scene.Find("A")->GetComponent<Probe>()->badge, gold);
}

// Yard.json lies in a subfolder, yet the plain name finds it, and the scene is named after the
// file without folder or extension.
TEST_F(AssetsTest, ScenesLoadFromTheScenesFolderThroughTheSceneManager) {
    assets.Write("scenes/levels/Yard.json", R"({"objects": [{"name": "Gate", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Yard"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Yard");
    EXPECT_NE(SceneManager::GetActiveScene().Find("Gate"), nullptr);

    // An unknown name returns false and logs, and the scene that was active stays active.
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nowhere"));
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'", LogLevel::Error));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Yard");
}

// Bad.json is found and is valid JSON, so this failure comes later than that of an unknown name:
// while its fields are read. The old scene must not have been torn down by then.
TEST_F(AssetsTest, ABrokenSceneFileKeepsTheCurrentScene) {
    assets.Write("scenes/Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}]})");
    assets.Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "count": []}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Good"));
    // Drops the events from loading Good. An empty list at the end then shows both that nothing in
    // Bad woke and that Keep was not destroyed.
    Events().clear();
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("Bad"));
    EXPECT_TRUE(log.Contains("Bad.json: /objects/0/components/0/count: expected an integer"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
    EXPECT_NE(SceneManager::GetActiveScene().Find("Keep"), nullptr);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

// A number is accepted if it is whole and fits the type, however it is written: 3.0 gives 3, while
// 2.5 and the string "3" are refused. 2147483648 is one more than an int holds, and
// 18446744073709551615 would turn into -1 if it were simply cut to 32 bits.
TEST(FieldCodecs, IntegersOutsideTheirTypeAreRefused) {
    // Integers name no object or asset, so the codec needs nothing from its context.
    NullFieldContext ctx;
    struct Case {
        const char* json;
        bool ok;
        // Compared only when ok is true; the zeros in the refused rows are never looked at.
        int expect;
    } cases[] = {{"3", true, 3},          {"3.0", true, 3},       {"-2147483648", true, INT32_MIN},
                 {"2147483648", false, 0}, {"1e300", false, 0},    {"2.5", false, 0},
                 {"\"3\"", false, 0},      {"18446744073709551615", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        std::string err;
        EXPECT_EQ(FieldCodec<int>::Read(Json::parse(c.json), v, ctx, err), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(v, c.expect) << c.json;
        }
    }
    uint8_t small = 0;
    std::string err;
    // A plain cast would wrap 256 to 0 and, below, -1 to 255, both of which look like valid
    // values.
    EXPECT_FALSE(FieldCodec<uint8_t>::Read(Json(256), small, ctx, err));
    EXPECT_EQ(err, "integer out of range");
    EXPECT_FALSE(FieldCodec<uint8_t>::Read(Json(-1), small, ctx, err));
    int64_t big = 0;
    // An int64_t ends near 9.223e18, so 9.3e18 is just outside and -9.2e18 just inside. The range
    // has to be checked on the double before converting, because C++ leaves an out-of-range
    // conversion undefined.
    EXPECT_FALSE(FieldCodec<int64_t>::Read(Json(9.3e18), big, ctx, err));
    EXPECT_TRUE(FieldCodec<int64_t>::Read(Json(-9.2e18), big, ctx, err));
}

}  // namespace
}  // namespace qf::test
