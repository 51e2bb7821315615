/*
 * Sends command lines to a Driver inside the test process and returns its parsed answers, so a
 * test can compare what the driver says with the engine's own state. SetUp writes two scene files
 * to a temporary folder, points Resources at it and loads the first. Dial's Reflect gives its
 * fields and operations to the scene loader and the driver's commands alike, while its Update
 * notes the input of the frame. Scenes, time, input, clock and preferences are global, so SetUp
 * resets them before a test and TearDown puts back what would outlast it.
 */
#pragma once
// A small scene with test components, loaded as the active scene, for the in-process driver tests.
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/services/PreferenceStore.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf::test {

// A plain struct nested in Dial. Its names become the second part of a path in error answers, as
// in "sight/zoom".
struct Sight {
    float zoom = 1;
    std::vector<int> marks;
    void Reflect(FieldVisitor& v) {
        v.Field("zoom", zoom);
        v.Field("marks", marks);
    }
};

// Records what it sees each frame, and offers fields of every kind to get and set.
class Dial : public Component {
    QF_COMPONENT(Dial)
public:
    // Fields that a scene file leaves out keep these defaults. Board gives no label, so its
    // Describe returns "dial=5".
    int value = 0;
    std::string label = "dial";
    Vector3 aim{0, 0, 1};
    Sight sight;
    std::vector<std::string> tags;
    Ref<GameObject> partner;

    // These are not listed in Reflect, so tests read them straight from the component and a "get"
    // of all fields returns six.
    int frames = 0;
    bool sawPointerDown = false, sawPointerUp = false, sawF5Down = false, heldF5 = false, sawF5Up = false;
    Vector2 pointer{0, 0};

    // Returns the sum without storing it, so value stays as it was for later calls.
    int Add(int a, int b) { return value + a + b; }
    void Clear() { value = 0; }
    std::string Describe() const { return label + "=" + std::to_string(value); }

    // The order here shows in error answers that list the fields and operations, and tests compare
    // that text and the number of fields.
    void Reflect(FieldVisitor& v) override {
        v.Field("value", value);
        v.Field("label", label);
        v.Field("aim", aim);
        v.Field("sight", sight);
        v.Field("tags", tags);
        v.Field("partner", partner);
        v.Method("Add", this, &Dial::Add);
        v.Method("Clear", this, &Dial::Clear);
        v.Method("Describe", this, &Dial::Describe);
    }

protected:
    // Everything but the counter is overwritten each frame, so after a step of several frames the
    // flags describe the last one. Step a single frame to catch a press or release.
    void Update() override {
        ++frames;
        sawPointerDown = Input::GetMouseButtonDown(0);
        sawPointerUp = Input::GetMouseButtonUp(0);
        sawF5Down = Input::GetKeyDown(KeyCode::F5);
        heldF5 = Input::GetKey(KeyCode::F5);
        sawF5Up = Input::GetKeyUp(KeyCode::F5);
        pointer = Input::mousePosition();
    }
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Resources::SetRoot(assets.path());
        Resources::Clear();
        Time::Reset();
        Input::Reset();
        Clock::Release();
        PreferenceStore::SetCurrent(PreferenceStore::InMemory());
        // Board refers to Stand before Stand appears, so references must be resolved once the
        // objects exist. Board's world position is (0, 0, 10) plus (1, 2, 3), or (1, 2, 13).
        assets.Write("scenes/Range.json", R"({"objects": [
          {"name": "Range", "layer": 2, "transform": {"localPosition": [0, 0, 10]}, "children": [
            {"name": "Board", "transform": {"localPosition": [1, 2, 3]},
             "components": [{"type": "Dial", "value": 5, "tags": ["red"], "partner": {"path": "Range/Stand"},
                             "sight": {"zoom": 2, "marks": [1, 2]}}]},
            {"name": "Stand", "active": false}
          ]},
          {"name": "Other", "components": [{"type": "Dial", "label": "other"}]}
        ]})");
        assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Nothing"}]})");
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("Range"));
    }
    void TearDown() override {
        SceneManager::Reset();
        Resources::Clear();
        Resources::SetRoot(QF_ASSETS_DIR);
        Input::Reset();
        Clock::Release();
        PreferenceStore::SetCurrent(nullptr);
    }

    // One command, as a script would send it.
    Json Send(const std::string& line) {
        const std::string answer = driver.HandleLine(line);
        // Parsing without exceptions turns bad text into a discarded value, which the check below
        // reports. A blank line has an empty answer and would fail here.
        Json parsed = Json::parse(answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << answer;
        return parsed;
    }
    // Looks Board up again on each call. It needs Range to be the active scene, with Board still
    // at this path.
    Dial* board() { return SceneManager::GetActiveScene().Find("Range/Board")->GetComponent<Dial>(); }

    TempDir assets;
    // The frame time in seconds for a step that gives no "dt".
    Driver driver{0.02f};
};

}  // namespace qf::test
