// Driver commands for frames and input: step, pointer, key, type.
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include <cmath>

namespace qf {
namespace {

// Well within the range of int, which the cast in the step handler relies on.
constexpr long long kMaxFramesPerStep = 1000000;
// Far off any screen, still far from where pointer motion would overflow.
constexpr float kMaxPointerPixels = 1e6f;

// Runs frames and answers with the clock afterwards. Without arguments it runs one frame of the
// default length; "frames": 0 runs none and just reports the frame count and time.
Json Step(const Json& command, Driver& driver) {
    long long frames = 1;
    float dt = driver.defaultDeltaTime();
    std::string error;
    // An absent key leaves the default of 1, which passes. The value is read as long long, so a
    // count too big for int is refused by the range test here rather than cut down.
    if (!DriverArgs::Read(command, "frames", frames, error) || frames < 0 || frames > kMaxFramesPerStep)
        return DriverReply::Error("\"frames\" must be an integer from 0 to " + std::to_string(kMaxFramesPerStep));
    // Written as a negated range so that NaN is refused too. The driver's default goes through the
    // same test when "dt" is absent.
    if (!DriverArgs::Read(command, "dt", dt, error) || !(dt >= Driver::kMinDeltaTime && dt <= Driver::kMaxDeltaTime))
        return DriverReply::Error("\"dt\" must be seconds from 0.0001 to 10");
    const int ran = driver.Step(static_cast<int>(frames), dt);
    // An early stop is an error answer, though the frames counted in it did run.
    if (ran < frames)
        return DriverReply::Error("stopped after " + std::to_string(ran) + " of " + std::to_string(frames) +
                                  " frames: the program was asked to stop");
    return DriverReply::Ok({{"frame", Time::frameCount()}, {"time", Time::time()}});
}

// Checks every argument before the first change to Input, so a refused command leaves the pointer
// and buttons as they were.
Json Pointer(const Json& command, Driver&) {
    auto action = command.find("action");
    if (action == command.end() || !action->is_string())
        return DriverReply::Error("give the pointer \"action\": down, move or up");
    const std::string a = action->get<std::string>();
    if (a != "down" && a != "move" && a != "up")
        return DriverReply::Error("unknown pointer action '" + a + "' (down, move or up)");
    int button = 0;
    std::string error;
    if (!DriverArgs::Read(command, "button", button, error) || button < 0 || button >= Input::kButtons)
        return DriverReply::Error("\"button\" must be 0, 1 or 2");
    const bool hasX = command.contains("x"), hasY = command.contains("y");
    Vector2 at(0.0f);
    // The comparison refuses one coordinate without the other. With both absent the reads leave 0,
    // 0, which passes the limits and is not used.
    if (hasX != hasY || !DriverArgs::Read(command, "x", at.x, error) || !DriverArgs::Read(command, "y", at.y, error) ||
        std::fabs(at.x) > kMaxPointerPixels || std::fabs(at.y) > kMaxPointerPixels)
        return DriverReply::Error("\"x\" and \"y\" are screen pixels (numbers within a million of the origin), given together");
    if (!hasX && a == "move") return DriverReply::Error("a move needs \"x\" and \"y\"");
    // The position is set before the button changes, so a "down" with coordinates presses at the
    // new point. Without coordinates the button acts where the pointer already is.
    if (hasX) Input::SetPointerPosition(at);
    if (a == "down") Input::PointerDown(button);
    if (a == "up") Input::PointerUp(button);
    // Read back from Input, so a command without coordinates still learns where the pointer is.
    const Vector2 p = Input::mousePosition();
    return DriverReply::Ok({{"x", p.x}, {"y", p.y}, {"held", Input::GetMouseButton(button)}});
}

// "press" (the default) holds the key for the next frame and releases it after; "down" and "up"
// hold and release it for as long as the script wants.
Json Key(const Json& command, Driver& driver) {
    auto key = command.find("key");
    if (key == command.end() || !key->is_string()) return DriverReply::Error("give the \"key\" name, e.g. \"F5\"");
    const KeyCode code = Input::KeyFromName(key->get<std::string>());
    // None marks a name that Input does not know, so it must not reach the calls below.
    if (code == KeyCode::None) return DriverReply::Error("unknown key '" + key->get<std::string>() + "'");
    std::string action = "press";
    if (auto a = command.find("action"); a != command.end()) {
        if (!a->is_string()) return DriverReply::Error("\"action\" must be press, down or up");
        action = a->get<std::string>();
    }
    // Only "press" goes through the driver, which remembers the release; a key put down with
    // "down" stays down until an "up" is sent.
    if (action == "press") driver.PressKeyForOneFrame(code);
    else if (action == "down") Input::KeyDown(code);
    else if (action == "up") Input::KeyUp(code);
    else return DriverReply::Error("unknown key action '" + action + "' (press, down or up)");
    return DriverReply::Ok({{"key", Input::KeyName(code)}});
}

// Text typed on the keyboard, as the window's text input delivers it: the focused input field takes
// it in the next frame.
Json Type(const Json& command, Driver&) {
    auto text = command.find("text");
    if (text == command.end() || !text->is_string()) return DriverReply::Error("give the typed \"text\" (a string)");
    Input::AddText(text->get<std::string>());
    return DriverReply::Ok({{"text", *text}});
}

}  // namespace

// Each line defines a static registrar whose constructor fills the command table before commands
// are run. Its variable name contains the line number, so two of these can't share a line.
QF_DRIVER_COMMAND("step", Step);
QF_DRIVER_COMMAND("pointer", Pointer);
QF_DRIVER_COMMAND("key", Key);
QF_DRIVER_COMMAND("type", Type);

}  // namespace qf
