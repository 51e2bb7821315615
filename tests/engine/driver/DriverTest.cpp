/*
 * Sends the driver's commands one by one and checks both the JSON answer and the engine state
 * behind it. Many tests change something by command and read it directly, or the other way round,
 * to show that both sides see the same data. Pointer, key and scene load commands show their
 * effect on the game in the next "step", so the order of the lines matters. A table of bad
 * requests checks the error texts and that the driver keeps working after them. Commands and
 * describers registered here live outside the fixture, so the tests that add them also remove or
 * replace them.
 */
#include "DriverFixture.h"
#include "engine/driver/DriverCommands.h"
#include <sstream>

namespace qf::test {
namespace {

TEST_F(DriverTest, StepRunsFramesWithTheGivenOrDefaultFrameTime) {
    Json a = Send(R"({"cmd": "step", "frames": 3, "dt": 0.1})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["frame"], 3);
    // Compared with a tolerance because the frame times are added up as floats: three times 0.1
    // here, then one default frame of 0.02 to reach 0.32.
    EXPECT_NEAR(a["time"].get<double>(), 0.3, 1e-5);
    EXPECT_EQ(board()->frames, 3);

    a = Send(R"({"cmd": "step"})");
    EXPECT_EQ(a["frame"], 4);
    EXPECT_NEAR(a["time"].get<double>(), 0.32, 1e-5);

    // Zero frames is a valid request that moves nothing, so the count stays at 4. A negative
    // count, a zero frame time and a number in quotes are errors.
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": 0})")["frame"], 4);
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": -1})")["ok"], false);
    EXPECT_EQ(Send(R"({"cmd": "step", "dt": 0})")["ok"], false);
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": "2"})")["ok"], false);
}

TEST_F(DriverTest, FindByPathOrName) {
    Json a = Send(R"({"cmd": "find", "path": "Range/Board"})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["found"], true);
    EXPECT_EQ(a["path"], "Range/Board");
    EXPECT_EQ(a["activeInHierarchy"], true);
    EXPECT_EQ(a["layer"], 0);
    EXPECT_EQ(a["position"], Json::array({1.0, 2.0, 13.0}));
    // The scene file lists just Dial for this object; the Transform comes with every object and is
    // reported first.
    EXPECT_EQ(a["components"], Json::array({"Transform", "Dial"}));

    // A search by name finds inactive objects too.
    a = Send(R"({"cmd": "find", "name": "Stand"})");
    EXPECT_EQ(a["path"], "Range/Stand");
    EXPECT_EQ(a["activeSelf"], false);
    EXPECT_EQ(a["activeInHierarchy"], false);

    // An object that does not exist is a normal answer with "found" false, which lets a script ask
    // without handling an error. Giving neither a path nor a name is an error.
    EXPECT_EQ(Send(R"({"cmd": "find", "path": "Range/Nothing"})"), (Json{{"ok", true}, {"found", false}}));
    EXPECT_EQ(Send(R"({"cmd": "find"})")["ok"], false);
}

TEST_F(DriverTest, OtherModulesAddFieldsToFind) {
    // The describer gets the object and the unfinished answer and adds its own key. Board's x of 1
    // times 10 gives the 10.0 expected below.
    DriverCommands::AddObjectDescriber("test-screen", [](GameObject& go, Json& answer) {
        answer["screen"] = Json::array({go.transform()->position().x * 10, 5});
    });
    EXPECT_EQ(Send(R"({"cmd": "find", "path": "Range/Board"})")["screen"], Json::array({10.0, 5}));
    // Adding under the same name replaces the earlier describer. The empty one put here also keeps
    // "screen" out of the answers in later tests.
    DriverCommands::AddObjectDescriber("test-screen", [](GameObject&, Json&) {});
    EXPECT_FALSE(Send(R"({"cmd": "find", "path": "Range/Board"})").contains("screen"));
}

TEST_F(DriverTest, GetReadsOneFieldOrAllOfThem) {
    EXPECT_EQ(Send(R"({"cmd": "get", "path": "Range/Board", "component": "Dial", "field": "value"})"),
              (Json{{"ok", true}, {"value", 5}}));
    // A nested struct comes out as an object built by its own Reflect.
    EXPECT_EQ(Send(R"({"cmd": "get", "name": "Board", "component": "Dial", "field": "sight"})")["value"],
              (Json{{"zoom", 2.0}, {"marks", {1, 2}}}));
    // References come out as full scene paths.
    EXPECT_EQ(Send(R"({"cmd": "get", "name": "Board", "component": "Dial", "field": "partner"})")["value"],
              (Json{{"path", "Range/Stand"}}));
    const Json all = Send(R"({"cmd": "get", "name": "Board", "component": "Dial"})")["value"];
    EXPECT_EQ(all["value"], 5);
    EXPECT_EQ(all["tags"], Json::array({"red"}));
    EXPECT_EQ(all["aim"], Json::array({0.0, 0.0, 1.0}));
    // Six is the number of fields Dial lists in Reflect; its frame counter and input flags are not
    // among them. A field added there changes this number.
    EXPECT_EQ(all.size(), 6u);
    EXPECT_EQ(Send(R"({"cmd": "get", "path": "Range/Board", "component": "Transform", "field": "localPosition"})")["value"],
              Json::array({1.0, 2.0, 3.0}));
}

// A request and a piece of the error it must cause. The text has to appear somewhere in the answer
// and need not be the whole message.
struct BadRequest {
    const char* command;
    const char* error;
};

// Joins the scene fixture with a table row, so every row runs as a test of its own with a freshly
// loaded scene.
class DriverErrorTest : public DriverTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(DriverErrorTest, AnswersWithAnErrorAndKeepsGoing) {
    const Json a = Send(GetParam().command);
    EXPECT_EQ(a["ok"], false);
    // Stops here if the error is missing or not a string, since the conversion on the next line
    // would throw.
    ASSERT_TRUE(a["error"].is_string());
    EXPECT_NE(a["error"].get<std::string>().find(GetParam().error), std::string::npos) << a["error"];
    // A normal command must still work right after the bad one.
    EXPECT_EQ(Send(R"({"cmd": "step"})")["ok"], true);
}

// The rows go from finding the target, through set and call, to the other commands and finally
// lines that are no command at all. Call arguments are counted from 0, so the "two" in [1, "two"]
// is argument 1. The last row is cut off after 15 characters, so the parser reports column 16,
// where the next key should begin.
const BadRequest kBadRequests[] = {
    {R"({"cmd": "get", "path": "Range/Nope", "component": "Dial"})", "no object at path 'Range/Nope'"},
    {R"({"cmd": "get", "name": "Nope", "component": "Dial"})", "no object named 'Nope'"},
    {R"({"cmd": "get", "path": "Range", "component": "Dial"})", "no component Dial on Range"},
    {R"({"cmd": "get", "path": "Range/Board"})", "give the \"component\" type"},
    {R"({"cmd": "get", "path": "Range/Board", "component": "Dial", "field": "speed"})",
     "Dial has no field 'speed' (fields: value, label, aim, sight, tags, partner)"},
    {R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "value", "value": "big"})",
     "value: expected an integer"},
    {R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "sight", "value": {"zoom": "x"}})",
     "sight/zoom: expected a number"},
    {R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "partner", "value": {"path": "Gone"}})",
     "partner: reference points nowhere: no object 'Gone'"},
    {R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "value"})", "give the \"value\" to set"},
    {R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "value": {"nope": 1}})", "nope: unknown field"},
    {R"({"cmd": "call", "path": "Range/Board", "component": "Dial", "method": "Fly"})",
     "Dial has no operation 'Fly' (operations: Add, Clear, Describe)"},
    {R"({"cmd": "call", "path": "Range/Board", "component": "Dial", "method": "Add", "args": [1]})",
     "Add: expects 2 argument(s)"},
    {R"({"cmd": "call", "path": "Range/Board", "component": "Dial", "method": "Add", "args": [1, "two"]})",
     "Add argument 1: expected an integer"},
    {R"({"cmd": "pointer", "action": "press", "x": 1, "y": 2})", "unknown pointer action 'press'"},
    {R"({"cmd": "pointer", "action": "move"})", "a move needs \"x\" and \"y\""},
    {R"({"cmd": "pointer", "action": "down", "x": 1, "y": 2, "button": 7})", "\"button\" must be 0, 1 or 2"},
    {R"({"cmd": "key", "key": "Hyper"})", "unknown key 'Hyper'"},
    {R"({"cmd": "prefs"})", "give the preference \"key\""},
    {R"({"cmd": "prefs", "key": "K", "value": 1.5})", "a preference value is an integer or a string"},
    {R"({"cmd": "prefs", "key": "K", "value": 9999999999})", "32-bit"},
    {R"({"cmd": "clock", "now": "yesterday"})", "'yesterday' is not a time yyyy-MM-dd HH:mm:ss"},
    {R"({"cmd": "clock", "advance": 1.5})", "\"advance\" is a whole number of seconds"},
    {R"({"cmd": "log", "since": -1})", "\"since\" is a line index"},
    {R"({"cmd": "scene", "load": "Nowhere"})", "no scene named 'Nowhere'"},
    {R"({"cmd": "fly"})", "unknown command 'fly'"},
    {R"({"frames": 2})", "a command needs \"cmd\""},
    {R"([1, 2])", "a command is a JSON object"},
    {R"({"cmd": "step",)", "command: malformed JSON at line 1, column 16"},
};

// Rows are taken straight from the table, so a new bad request needs a new row and no new test.
INSTANTIATE_TEST_SUITE_P(Requests, DriverErrorTest, ::testing::ValuesIn(kBadRequests));

TEST_F(DriverTest, SetWritesFieldsThroughTheVisitor) {
    // The answer carries the value read back after the write, not just an ok.
    EXPECT_EQ(Send(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "value", "value": 42})"),
              (Json{{"ok", true}, {"value", 42}}));
    EXPECT_EQ(board()->value, 42);
    Send(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "sight", "value": {"zoom": 4, "marks": [7]}})");
    EXPECT_FLOAT_EQ(board()->sight.zoom, 4.0f);
    EXPECT_EQ(board()->sight.marks, std::vector<int>{7});
    // The path is resolved to the object when the field is set, so the test can compare pointers.
    // A null clears the reference again.
    Send(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "partner", "value": {"path": "Other"}})");
    EXPECT_EQ(board()->partner.get(), SceneManager::GetActiveScene().Find("Other"));
    Send(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "partner", "value": null})");
    EXPECT_FALSE(board()->partner);
    // Several fields at once.
    const Json a = Send(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "value": {"label": "x", "aim": [1, 0, 0]}})");
    // With no "field" in the command, "value" is an object whose keys are the fields to write, and
    // the answer has the same form.
    EXPECT_EQ(a["value"]["label"], "x");
    EXPECT_EQ(board()->aim, Vector3(1, 0, 0));
    Send(R"({"cmd": "set", "path": "Range/Board", "component": "Transform", "field": "localPosition", "value": [0, 5, 0]})");
    // The new local position (0, 5, 0) is under Range at z 10, so the world position is (0, 5,
    // 10).
    EXPECT_EQ(Send(R"({"cmd": "find", "path": "Range/Board"})")["position"], Json::array({0.0, 5.0, 10.0}));
}

TEST_F(DriverTest, TheObjectsOwnSettingsAreTheComponentGameObject) {
    // "GameObject" is used here like a component type, although "find" does not list it among the
    // components. The whole object is compared, so a setting added to it would fail this check.
    EXPECT_EQ(Send(R"({"cmd": "get", "path": "Range/Stand", "component": "GameObject"})")["value"],
              (Json{{"name", "Stand"}, {"active", false}, {"layer", 0}, {"activeInHierarchy", false}}));
    Send(R"({"cmd": "set", "path": "Range/Stand", "component": "GameObject", "field": "active", "value": true})");
    EXPECT_TRUE(SceneManager::GetActiveScene().Find("Range/Stand")->activeInHierarchy());
    // Stand was switched on just above and stays on itself, but its parent is now off.
    Send(R"({"cmd": "set", "path": "Range", "component": "GameObject", "field": "active", "value": false})");
    EXPECT_EQ(Send(R"({"cmd": "find", "path": "Range/Stand"})")["activeInHierarchy"], false);
    // The driver refuses a layer outside the range, whereas SetLayer in code moves 40 to 31.
    EXPECT_EQ(Send(R"({"cmd": "set", "path": "Range", "component": "GameObject", "field": "layer", "value": 40})")["ok"], false);
}

TEST_F(DriverTest, CallRunsListedOperations) {
    // Board's value is 5, so 5 + 1 + 2 gives 8. Add does not store it, which is why Describe still
    // says 5.
    EXPECT_EQ(Send(R"({"cmd": "call", "name": "Board", "component": "Dial", "method": "Add", "args": [1, 2]})"),
              (Json{{"ok", true}, {"result", 8}}));
    EXPECT_EQ(Send(R"({"cmd": "call", "name": "Board", "component": "Dial", "method": "Describe"})")["result"], "dial=5");
    // An operation that returns nothing answers with a null result. An empty "args" and a missing
    // one, as for Describe, both mean no arguments.
    EXPECT_EQ(Send(R"({"cmd": "call", "name": "Board", "component": "Dial", "method": "Clear", "args": []})"),
              (Json{{"ok", true}, {"result", nullptr}}));
    EXPECT_EQ(board()->value, 0);
}

TEST_F(DriverTest, PointerEventsMakeTheNextFramesEdges) {
    // The press waits until the next step, and the frame run there sees it as a new press at the
    // given place.
    Send(R"({"cmd": "pointer", "action": "down", "x": 100, "y": 200})");
    Send(R"({"cmd": "step"})");
    EXPECT_TRUE(board()->sawPointerDown);
    EXPECT_EQ(board()->pointer, Vector2(100, 200));
    Send(R"({"cmd": "pointer", "action": "move", "x": 150, "y": 220})");
    Send(R"({"cmd": "step"})");
    // The button is still held, but the press was new for one frame only.
    EXPECT_FALSE(board()->sawPointerDown);
    EXPECT_EQ(board()->pointer, Vector2(150, 220));
    const Json up = Send(R"({"cmd": "pointer", "action": "up", "x": 150, "y": 220})");
    // The answer to the release already says that the button is up, before a frame has run.
    EXPECT_EQ(up["held"], false);
    Send(R"({"cmd": "step"})");
    EXPECT_TRUE(board()->sawPointerUp);
    Send(R"({"cmd": "step"})");
    // The release, too, is seen for a single frame.
    EXPECT_FALSE(board()->sawPointerUp);
}

TEST_F(DriverTest, AKeyIsPressedForTheNextFrameAndReleasedAfter) {
    // Key names are matched without regard to case and answered in their standard spelling. With
    // no "action" the key goes down for one frame and is released in the one after, so three steps
    // are needed to see the press, the release and then nothing.
    EXPECT_EQ(Send(R"({"cmd": "key", "key": "f5"})"), (Json{{"ok", true}, {"key", "F5"}}));
    Send(R"({"cmd": "step"})");
    EXPECT_TRUE(board()->sawF5Down);
    EXPECT_TRUE(board()->heldF5);
    Send(R"({"cmd": "step"})");
    EXPECT_FALSE(board()->heldF5);
    EXPECT_TRUE(board()->sawF5Up);
    Send(R"({"cmd": "step"})");
    EXPECT_FALSE(board()->sawF5Up);

    // Held across frames until released.
    Send(R"({"cmd": "key", "key": "F5", "action": "down"})");
    // A key sent without an action would be up again by the second frame, so being held after the
    // third shows that "down" lasts until "up" is sent.
    Send(R"({"cmd": "step", "frames": 3})");
    EXPECT_TRUE(board()->heldF5);
    Send(R"({"cmd": "key", "key": "F5", "action": "up"})");
    Send(R"({"cmd": "step"})");
    EXPECT_FALSE(board()->heldF5);
}

TEST_F(DriverTest, PrefsReadAndWriteTheCurrentStore) {
    // A key that was not stored gives null and not an error, so a script can tell it from a stored
    // 0.
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "PlayerMoney"})"), (Json{{"ok", true}, {"key", "PlayerMoney"}, {"value", nullptr}}));
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "PlayerMoney", "value": 2000})")["value"], 2000);
    EXPECT_EQ(PreferenceStore::Current().GetInt("PlayerMoney"), 2000);
    // Text outside ASCII must come through both the JSON and the store unchanged.
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "Name", "value": "弓手"})")["value"], "弓手");
    EXPECT_EQ(PreferenceStore::Current().GetString("Name"), "弓手");
    // Written directly into the store and read by command, the reverse of the lines above.
    PreferenceStore::Current().SetInt("Level", 3);
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "Level"})")["value"], 3);
    // After a delete the answer shows the value as it now is, which is null.
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "Level", "delete": true})")["value"], nullptr);
    Send(R"({"cmd": "prefs", "deleteAll": true})");
    EXPECT_FALSE(PreferenceStore::Current().HasKey("Name"));
}

TEST_F(DriverTest, ClockIsSetAdvancedAndRead) {
    EXPECT_EQ(Send(R"({"cmd": "clock", "now": "2026-03-01 23:59:30"})"),
              (Json{{"ok", true}, {"now", "2026-03-01 23:59:30"}, {"fake", true}}));
    // 90 seconds after 23:59:30 is 00:01:00, so the date has to move on as well.
    EXPECT_EQ(Send(R"({"cmd": "clock", "advance": 90})")["now"], "2026-03-02 00:01:00");
    EXPECT_EQ(Clock::Now().ToString(), "2026-03-02 00:01:00");
    // Asking again gives the same time, since a faked clock stands still until it is told to move.
    EXPECT_EQ(Send(R"({"cmd": "clock"})")["now"], "2026-03-02 00:01:00");
    EXPECT_EQ(Send(R"({"cmd": "clock", "release": true})")["fake"], false);
}

TEST_F(DriverTest, LogReturnsLinesSinceAnIndex) {
    // The log is shared and may already hold lines, so the test notes the next index first and
    // counts from there.
    const uint64_t start = Log::NextIndex();
    Log::Info("first line");
    Log::Error("second line");
    const Json a = Send(R"({"cmd": "log", "since": )" + std::to_string(start) + "}");
    ASSERT_EQ(a["lines"].size(), 2u);
    EXPECT_EQ(a["lines"][0], (Json{{"index", start}, {"level", "info"}, {"text", "first line"}}));
    EXPECT_EQ(a["lines"][1]["level"], "error");
    // "since" includes the line it names, so "next" can be sent back as it is to get just the
    // newer lines. Here that is start + 2, and asking from there gives an empty list.
    EXPECT_EQ(a["next"], start + 2);
    EXPECT_TRUE(Send(R"({"cmd": "log", "since": )" + std::to_string(start + 2) + "}")["lines"].empty());
}

TEST_F(DriverTest, SceneCommandNamesAndSwitchesTheScene) {
    EXPECT_EQ(Send(R"({"cmd": "scene"})"),
              (Json{{"ok", true}, {"name", "Range"}, {"loading", false}, {"roots", {"Range", "Other"}}}));
    // The load is merely requested here and takes place during the next step, which is why
    // "loading" is true and the name is checked after stepping. From then on board() has no object
    // to find.
    EXPECT_EQ(Send(R"({"cmd": "scene", "load": "Empty"})")["loading"], true);
    Send(R"({"cmd": "step"})");
    EXPECT_EQ(Send(R"({"cmd": "scene"})")["name"], "Empty");
}

TEST_F(DriverTest, InstantiateMakesACopyOfATemplate) {
    // The template is written after the scene was loaded and is found by its bare name in the
    // prefabs folder. Its value of 3 differs from Dial's default of 0, so the check below proves
    // that the template's data was used.
    assets.Write("prefabs/Gauge.json", R"({"name": "Gauge", "transform": {"localPosition": [0, 1, 0]},
                                           "components": [{"type": "Dial", "value": 3}]})");
    EXPECT_EQ(Send(R"({"cmd": "instantiate", "prefab": "Gauge", "parent": "Range"})"),
              (Json{{"ok", true}, {"path", "Range/Gauge"}}));
    EXPECT_EQ(Send(R"({"cmd": "get", "path": "Range/Gauge", "component": "Dial", "field": "value"})")["value"], 3);
    // Without a parent the copy becomes a root, so its path is just its name.
    EXPECT_EQ(Send(R"({"cmd": "instantiate", "prefab": "Gauge"})")["path"], "Gauge");
    // In order: no template name, an unknown template, a parent that does not exist, and a parent
    // that is not text.
    for (const char* bad : {R"({"cmd": "instantiate"})", R"({"cmd": "instantiate", "prefab": "Nowhere"})",
                            R"({"cmd": "instantiate", "prefab": "Gauge", "parent": "Range/Missing"})",
                            R"({"cmd": "instantiate", "prefab": "Gauge", "parent": 4})"}) {
        const Json answer = Send(bad);
        EXPECT_EQ(answer["ok"], false) << bad;
        EXPECT_TRUE(answer.contains("error")) << bad;
    }
}

TEST_F(DriverTest, BlankLinesGetNoAnswerAndIdsAreEchoed) {
    // Calls the driver directly, because Send would report the empty answer as bad JSON.
    EXPECT_EQ(driver.HandleLine("   "), "");
    EXPECT_EQ(Send(R"({"cmd": "step", "id": "s1"})")["id"], "s1");
    // The id comes back in error answers as well and keeps its type, so a script can match every
    // answer to its request.
    EXPECT_EQ(Send(R"({"cmd": "nope", "id": 9})")["id"], 9);
}

TEST_F(DriverTest, ModulesRegisterTheirOwnCommands) {
    DriverCommands::Register("test-double", [](const Json& command, Driver&) {
        return DriverReply::Ok({{"twice", command.value("n", 0) * 2}});
    });
    // at() throws when the key is missing. The driver has to catch that and answer with an error
    // naming the command, so that a faulty handler does not end the session.
    DriverCommands::Register("test-throws", [](const Json& command, Driver&) {
        return DriverReply::Ok({{"n", command.at("missing").get<int>()}});
    });
    EXPECT_EQ(Send(R"({"cmd": "test-double", "n": 21})"), (Json{{"ok", true}, {"twice", 42}}));
    const Json thrown = Send(R"({"cmd": "test-throws"})");
    EXPECT_EQ(thrown["ok"], false);
    EXPECT_NE(thrown["error"].get<std::string>().find("command 'test-throws' failed"), std::string::npos);
    const Json names = Send(R"({"cmd": "commands"})")["commands"];
    // Looks for these names without comparing the whole list, so commands added by other modules
    // do not break the test.
    for (const char* builtIn : {"call", "clock", "find", "get", "key", "log", "pointer", "prefs", "quit", "set", "step"})
        EXPECT_NE(std::find(names.begin(), names.end(), builtIn), names.end()) << builtIn;
    // The registry outlives the fixture, so the test commands must go before other tests run.
    // Sending one again shows that the name is unknown once more.
    DriverCommands::Unregister("test-double");
    DriverCommands::Unregister("test-throws");
    EXPECT_EQ(Send(R"({"cmd": "test-double"})")["ok"], false);
}

TEST_F(DriverTest, RunAnswersEachLineAndStopsAtQuit) {
    // Four lines go in: a step, a blank line, a quit and another step. Two answers come out, since
    // the blank line gets none and the line after quit is not run.
    std::istringstream in("{\"cmd\": \"step\", \"frames\": 2}\n\n{\"cmd\": \"quit\"}\n{\"cmd\": \"step\"}\n");
    std::ostringstream out;
    driver.Run(in, out);
    EXPECT_TRUE(driver.quitRequested());
    // Compared as exact text. Keys come out in alphabetical order, and the time is two float
    // frames of 0.02 printed as a double, hence the long number.
    EXPECT_EQ(out.str(), "{\"frame\":2,\"ok\":true,\"time\":0.03999999910593033}\n{\"ok\":true}\n");
}

TEST_F(DriverTest, TextThatIsNotUtf8DoesNotBreakTheAnswer) {
    // The byte 0xff cannot occur in UTF-8, and by default the JSON library throws when asked to
    // write such text. The test asks for an answer that still parses and lists both roots, and
    // does not fix how the bad byte is shown.
    SceneManager::GetActiveScene().Find("Other")->SetName("bad\xff");
    const Json a = Send(R"({"cmd": "scene"})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["roots"].size(), 2u);
}

}  // namespace
}  // namespace qf::test
