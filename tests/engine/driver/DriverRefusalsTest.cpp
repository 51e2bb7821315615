// Command lines the driver refuses with an error answer, going on afterwards: lines nested too
// deep, repeated keys, frame times and numbers out of range, enum values that name nothing, clock
// times outside the calendar. And what it does with transforms the physics cannot hold.
#include "DriverFixture.h"

namespace qf::test {
namespace {

class DriverRefusals : public DriverTest {
protected:
    // The answer must be an error that says `fragment`.
    void ExpectRefused(const std::string& line, const std::string& fragment) {
        const Json answer = Send(line);
        // The default is true, so an answer without "ok" fails the check as well. In the same way
        // a missing "error" becomes an empty text that holds no fragment.
        EXPECT_EQ(answer.value("ok", true), false) << line.substr(0, 120);
        EXPECT_NE(answer.value("error", "").find(fragment), std::string::npos)
            << line.substr(0, 120) << " -> " << answer.dump().substr(0, 300);
    }
    // Nested(2) gives "[[]]". The result is twice as long as the depth, which is why failure
    // messages above are cut to 120 and 300 characters.
    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
};

TEST_F(DriverRefusals, LinesNestedDeepAreRefusedAndTheDriverGoesOn) {
    // The deep value is tried in three places: an id that would be echoed, a field to set and the
    // arguments of a call. The limit has to hold wherever the nesting stands in the line.
    ExpectRefused(R"({"cmd": "find", "path": "Range", "id": )" + Nested(50000) + "}", "nested deeper than 64 levels");
    ExpectRefused(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "field": "tags", "value": )" +
                      Nested(50000) + "}",
                  "nested deeper than 64 levels");
    ExpectRefused(R"({"cmd": "call", "path": "Range/Board", "component": "Dial", "method": "Add", "args": )" +
                      Nested(50000) + "}",
                  "nested deeper than 64 levels");
    // Modest nesting still passes, and the id comes back unchanged.
    EXPECT_EQ(Send(R"({"cmd": "find", "path": "Range", "id": [[1]]})")["id"], Json::parse("[[1]]"));
}

TEST_F(DriverRefusals, AKeyGivenTwiceIsRefused) {
    // The JSON library by itself keeps the last of two equal keys, so this line would run as
    // "quit". The check below shows that neither command ran.
    ExpectRefused(R"({"cmd": "step", "cmd": "quit"})", "the key \"cmd\" is given twice");
    EXPECT_FALSE(driver.quitRequested());
    // The path in the answer names the outer "value" and then the repeated key inside it. Board
    // keeps the 5 from the scene file, so neither 1 nor 2 was written.
    ExpectRefused(R"({"cmd": "set", "path": "Range/Board", "component": "Dial", "value": {"value": 1, "value": 2}})",
                  "/value/value: the key \"value\" is given twice");
    EXPECT_EQ(board()->value, 5);
}

TEST_F(DriverRefusals, StepsNeedAFrameTimeTheGameCanRun) {
    // 1e-300 is above zero but would become 0 as a float. The last entry carries its own quotes,
    // so it reaches the driver as a string and not a number.
    for (const char* dt : {"1e-300", "0", "-1", "0.00001", "10.5", "1e300", "\"0.1\""})
        ExpectRefused(std::string(R"({"cmd": "step", "dt": )") + dt + "}", "\"dt\" must be seconds from 0.0001 to 10");
    // This is 2^64 - 1, which would turn into -1 if read as a signed 64-bit number.
    ExpectRefused(R"({"cmd": "step", "frames": 18446744073709551615})", "\"frames\" must be an integer");
    EXPECT_EQ(Time::frameCount(), 0u);
    // Both ends of the range, 0.0001 and 10, are themselves allowed.
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": 2, "dt": 0.0001})").value("ok", false), true);
    EXPECT_EQ(Send(R"({"cmd": "step", "dt": 10})").value("ok", false), true);
}

TEST_F(DriverRefusals, NumbersBeyondAPreferenceOrAButtonAreRefusedNotCut) {
    ExpectRefused(R"({"cmd": "prefs", "key": "NowHP", "value": 18446744073709551615})", "32-bit integer");
    // This is 2^32, whose low 32 bits are 0, so cutting it would quietly store 0. The next value
    // is one below the smallest 32-bit integer, and that smallest one is accepted further down.
    ExpectRefused(R"({"cmd": "prefs", "key": "NowHP", "value": 4294967296})", "32-bit integer");
    ExpectRefused(R"({"cmd": "prefs", "key": "NowHP", "value": -2147483649})", "32-bit integer");
    EXPECT_FALSE(PreferenceStore::Current().HasKey("NowHP"));
    EXPECT_EQ(Send(R"({"cmd": "prefs", "key": "NowHP", "value": -2147483648})")["value"], -2147483648LL);

    // Cut to 32 bits this would be button 0, which is why button 0 is checked below.
    ExpectRefused(R"({"cmd": "pointer", "action": "down", "button": 4294967296})", "\"button\" must be 0, 1 or 2");
    // 3e38 still fits in a float, so the refusal has to come from a limit on positions and not
    // from overflow.
    ExpectRefused(R"({"cmd": "pointer", "action": "move", "x": 3e38, "y": 0})", "screen pixels");
    EXPECT_FALSE(Input::GetMouseButton(0));
    // This is 2^64, one more than an unsigned 64-bit index can hold.
    ExpectRefused(R"({"cmd": "log", "since": 18446744073709551616})", "\"since\" is a line index");
}

TEST_F(DriverRefusals, EnumFieldsTakeOnlyTheirNamedValues) {
    GameObject* lamp = SceneManager::GetActiveScene().CreateGameObject("Lamp");
    lamp->AddComponent(std::string("Light"));
    ExpectRefused(R"({"cmd": "set", "path": "Lamp", "component": "Light", "field": "lightType", "value": 7})",
                  "enum value 7 is none of its type's values");
    // This is 2^32 + 1, which would become 1 if it were cut to 32 bits before the check.
    ExpectRefused(R"({"cmd": "set", "path": "Lamp", "component": "Light", "field": "lightType", "value": 4294967297})",
                  "none of its type's values");
    EXPECT_EQ(Send(R"({"cmd": "set", "path": "Lamp", "component": "Light", "field": "lightType", "value": 2})")["value"], 2);
}

TEST_F(DriverRefusals, TheClockStaysInsideTheYearsOneTo9999) {
    ExpectRefused(R"({"cmd": "clock", "now": "0000-12-31 23:59:59"})", "years 1 to 9999");
    // The refused time must not leave the clock faked; SetUp had released it.
    EXPECT_FALSE(Clock::isFake());
    EXPECT_EQ(Send(R"({"cmd": "clock", "now": "2026-03-01 08:00:00"})")["now"], "2026-03-01 08:00:00");
    // The largest and smallest signed 64-bit numbers are whole seconds, so they fail on the range,
    // and adding them must not overflow on the way. The third value does not fit that type and
    // gets a different message.
    ExpectRefused(R"({"cmd": "clock", "advance": 9223372036854775807})", "would leave the years 1 to 9999");
    ExpectRefused(R"({"cmd": "clock", "advance": -9223372036854775808})", "would leave the years 1 to 9999");
    ExpectRefused(R"({"cmd": "clock", "advance": 18446744073709551615})", "whole number of seconds");
    EXPECT_EQ(Send(R"({"cmd": "clock"})")["now"], "2026-03-01 08:00:00");
    // "now" is applied before "advance" in the same command, so 58 plus 1 gives the last second of
    // the range. One more second is then refused.
    EXPECT_EQ(Send(R"({"cmd": "clock", "now": "9999-12-31 23:59:58", "advance": 1})")["now"], "9999-12-31 23:59:59");
    ExpectRefused(R"({"cmd": "clock", "advance": 1})", "would leave the years 1 to 9999");
    EXPECT_EQ(Send(R"({"cmd": "clock", "now": "0001-01-01 00:00:00"})")["now"], "0001-01-01 00:00:00");
    ExpectRefused(R"({"cmd": "clock", "advance": -1})", "would leave the years 1 to 9999");
}

TEST_F(DriverRefusals, AScaleThePhysicsCannotHoldLeavesTheColliderOut) {
    GameObject* crate = SceneManager::GetActiveScene().CreateGameObject("Crate");
    crate->AddComponent(std::string("BoxCollider"));
    LogCapture log;
    // A first step at normal scale comes before the change, so the huge scale meets a crate that
    // has already been through a frame.
    EXPECT_EQ(Send(R"({"cmd": "step"})").value("ok", false), true);
    const Json set = Send(
        R"({"cmd": "set", "path": "Crate", "component": "Transform", "field": "localScale", "value": [1e30, 1e30, 1e30]})");
    // Setting the scale succeeds, since the transform itself accepts it. By the end of the next
    // steps the collider is reported as left out, and those steps still answer ok.
    EXPECT_EQ(set.value("ok", false), true) << set.dump();
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": 3})").value("ok", false), true);
    EXPECT_TRUE(log.Contains("the BoxCollider of Crate is left out", LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
