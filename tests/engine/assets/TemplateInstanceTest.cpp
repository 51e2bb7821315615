// Scene and template files that place template instances by name: {"template": "Name"}.
#include "AssetsFixture.h"
#include "engine/assets/SceneLoader.h"

namespace qf::test {
namespace {

// The template a file places, and the same objects written out in place.
const char* const kBolt = R"({
  "name": "Bolt", "layer": 9,
  "components": [{"type": "Probe", "count": 4, "label": "bolt", "target": {"path": "Bolt/Tip"}}],
  "children": [{"name": "Tip", "components": [{"type": "Probe", "count": 1, "other": {"path": "Bolt"}}]}]
})";

// Puts a small set of templates in the prefabs folder, where a name in a scene file is looked up
// without folder or extension.
class TemplateInstanceTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The paths in Bolt start at its own root: the root refers to Bolt/Tip and the child back
        // to Bolt. The tests below depend on these, on count 4 and on layer 9.
        assets.Write("prefabs/Bolt.json", kBolt);
        // A template that places another one, and two that place each other.
        assets.Write("prefabs/Quiver.json", R"({"name": "Quiver", "children": [{"template": "Bolt"}]})");
        // Ping leads to Pong and Pong back to Ping. Writing the files does no harm; the loop
        // matters once a scene places one of them.
        assets.Write("prefabs/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
        assets.Write("prefabs/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    }
    // The default label is the one the expected errors in this file begin with.
    static std::shared_ptr<const SceneSource> Text(const std::string& text, const std::string& label = "range.json") {
        return SceneSource::FromText(text, label, SceneSource::Kind::Scene);
    }
};

// Builds the same scene twice as text, once placing Bolt by name and once with its JSON pasted in,
// and compares the two sources. The placed one is then built, to check that references work in
// both directions across the border.
TEST_F(TemplateInstanceTest, BuildsTheTemplateInPlaceAsIfItWereWrittenThere) {
    const std::string placed = R"({"objects": [{"name": "Before", "components": [{"type": "Probe"}]},
        {"template": "Bolt"},
        {"name": "After", "components": [{"type": "Probe", "target": {"path": "Bolt/Tip"}}]}]})";
    // Must differ from the placed text only in the middle root, or the size comparison below
    // proves nothing.
    const std::string written = R"({"objects": [{"name": "Before", "components": [{"type": "Probe"}]},)" +
                                std::string(kBolt) +
                                R"(, {"name": "After", "components": [{"type": "Probe", "target": {"path": "Bolt/Tip"}}]}]})";
    auto source = Text(placed);
    ASSERT_TRUE(source->ok()) << source->errors().front();
    // The same steps as the written-out file, so a scene loaded over several frames takes as many.
    EXPECT_EQ(source->objects().size(), Text(written)->objects().size());
    EXPECT_EQ(source->componentCount(), Text(written)->componentCount());

    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, source));
    GameObject* bolt = scene.Find("Bolt");
    ASSERT_NE(bolt, nullptr);
    GameObject* tip = bolt->transform()->Find("Tip")->gameObject();
    EXPECT_EQ(bolt->layer(), 9);
    EXPECT_EQ(bolt->GetComponent<Probe>()->countAtAwake, 4);
    EXPECT_EQ(bolt->GetComponent<Probe>()->target.get(), tip);
    EXPECT_EQ(tip->GetComponent<Probe>()->other.get(), bolt->GetComponent<Probe>());
    EXPECT_EQ(scene.Find("After")->GetComponent<Probe>()->target.get(), tip) << "the file reaches into the instance";
    // Tip wakes straight after its parent and before After, the next root, so an instance takes
    // its turn as a whole at the place where it stands. Awake and OnEnable come in pairs, object
    // by object.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake:Before", "OnEnable:Before", "Awake:Bolt", "OnEnable:Bolt",
                                                 "Awake:Tip", "OnEnable:Tip", "Awake:After", "OnEnable:After"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// From the scene, the tip is at Rack/Shelf/Bolt/Tip, but the template says Bolt/Tip. That path
// must keep working at any depth, so it is resolved from the instance's root and not from the
// roots of the placing file.
TEST_F(TemplateInstanceTest, PathsInsideAnInstanceResolveFromItsOwnRootWhereverItIsPlaced) {
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, Text(R"({"objects": [
        {"name": "Rack", "children": [{"name": "Shelf", "children": [{"template": "Bolt"}]}]}]})")));
    GameObject* bolt = scene.Find("Rack")->transform()->Find("Shelf/Bolt")->gameObject();
    EXPECT_EQ(bolt->GetComponent<Probe>()->target.get(), bolt->transform()->Find("Tip")->gameObject());
}

// Two sets of paths meet in one component. The override's "Holder" is looked up in the placing
// file, while the target that comes from the template is still looked up inside the instance.
TEST_F(TemplateInstanceTest, OverridesSetRootFieldsBeforeAwakeWithThePlacingFilesPaths) {
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, Text(R"({"objects": [
        {"name": "Holder", "components": [{"type": "Probe"}]},
        {"template": "Bolt", "overrides": [{"type": "Probe", "count": 9, "other": {"path": "Holder"}}]}]})")));
    auto* probe = scene.Find("Bolt")->GetComponent<Probe>();
    // The template says 4. Seeing 9 during Awake means that the override was applied before waking
    // and not on top of a running object.
    EXPECT_EQ(probe->countAtAwake, 9);
    EXPECT_TRUE(probe->otherSetAtAwake);
    EXPECT_EQ(probe->other.get(), scene.Find("Holder")->GetComponent<Probe>());
    EXPECT_EQ(probe->label, "bolt") << "fields the override leaves out keep the template's values";
    EXPECT_EQ(probe->target.get(), scene.Find("Bolt")->transform()->Find("Tip")->gameObject());
}

// Loads Quiver as a template, without a scene. Bolt is no root here, yet its own path Bolt/Tip
// must resolve from Bolt and not from Quiver.
TEST_F(TemplateInstanceTest, ATemplateMayPlaceAnother) {
    GameObject* quiver = Resources::LoadPrefab("Quiver");
    ASSERT_NE(quiver, nullptr);
    Transform* bolt = quiver->transform()->Find("Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->gameObject()->GetComponent<Probe>()->target.get(), bolt->Find("Tip")->gameObject());
    EXPECT_TRUE(Events().empty()) << "templates never wake";
}

struct BrokenInstance {
    // Used as the end of the test name, so it must be unique here and a valid gtest name.
    const char* name;
    const char* entry;  // the second root of the file
    const char* error;  // a fragment of the error line
};

// The expected paths begin with /objects/1 because the test puts another root before the entry. An
// entry that places a template takes no ordinary object keys, so even "name" is unknown there. An
// override is matched to a component of the template's root by its type, which is why a missing or
// absent type has an error of its own. The loop case gives no path, only the template that was
// reached again.
const BrokenInstance kBrokenInstances[] = {
    {"UnknownTemplate", R"({"template": "Nowhere"})", "range.json: /objects/1/template: no template named 'Nowhere'"},
    {"NameNotString", R"({"template": 3})", "range.json: /objects/1/template: expected the template's name"},
    {"OtherKeys", R"({"template": "Bolt", "name": "Renamed"})", "range.json: /objects/1/name: unknown key"},
    {"OverrideOfAMissingComponent", R"({"template": "Bolt", "overrides": [{"type": "TestRect"}]})",
     "range.json: /objects/1/overrides/0/type: the template's root has no component 'TestRect'"},
    {"OverrideWithoutType", R"({"template": "Bolt", "overrides": [{"count": 1}]})",
     "range.json: /objects/1/overrides/0: expected {\"type\": \"Name\", ...fields}"},
    {"OverrideOfAnUnknownField", R"({"template": "Bolt", "overrides": [{"type": "Probe", "colour": 1}]})",
     "range.json: /objects/1/overrides/0/colour: unknown field"},
    {"OverrideOfTheWrongType", R"({"template": "Bolt", "overrides": [{"type": "Probe", "count": "x"}]})",
     "range.json: /objects/1/overrides/0/count: expected an integer"},
    // An override's paths are the placing file's: "Tip" is no root of it.
    {"OverridePointingNowhere", R"({"template": "Bolt", "overrides": [{"type": "Probe", "target": {"path": "Tip"}}]})",
     "range.json: /objects/1/overrides/0/target: reference points nowhere: no object 'Tip'"},
    {"TemplatesPlacingEachOther", R"({"template": "Ping"})", "template 'Ping' places itself"},
};

class BrokenInstanceTest : public TemplateInstanceTest, public ::testing::WithParamInterface<BrokenInstance> {};

// Runs once per row of kBrokenInstances and expects an empty scene after each.
TEST_P(BrokenInstanceTest, NamesTheFileAndPathAndLoadsNothing) {
    const BrokenInstance& c = GetParam();
    Scene scene("Main");
    // Holder takes index 0, which puts the entry under test at index 1.
    const std::string text = std::string(R"({"objects": [{"name": "Holder"}, )") + c.entry + "]}";
    EXPECT_FALSE(SceneLoader::LoadInto(scene, Text(text)));
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << "missing error: " << c.error;
    // Holder has nothing wrong with it, but it must not stay behind when its neighbour fails.
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_TRUE(Events().empty());
}

// The row's name ends the test name, so a single broken entry can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenInstanceTest, ::testing::ValuesIn(kBrokenInstances),
                         [](const auto& info) { return std::string(info.param.name); });

// The reported path has two parts. /objects/0 is the place in range.json, and the mark [template
// Cracked] shows where it passes into the template; what follows is counted within Cracked.json,
// where child 0 is A and component 0 its Probe. Without the mark, a reader would look for those
// children in the scene file.
TEST_F(TemplateInstanceTest, AnErrorInsideThePlacedTemplateNamesThePlacingFileAndTheTemplate) {
    assets.Write("prefabs/Cracked.json", R"({"name": "Cracked", "children": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})");
    Scene scene("Main");
    EXPECT_FALSE(SceneLoader::LoadInto(scene, Text(R"({"objects": [{"template": "Cracked"}]})")));
    EXPECT_TRUE(log.Contains("range.json: /objects/0[template Cracked]/children/0/components/0/count: expected an integer",
                             LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
