// Driver commands for frames and input: step, pointer, key, type.
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"

namespace qf {
namespace {

constexpr long long kMaxFramesPerStep = 1000000;

Json Step(const Json& command, Driver& driver) {
    long long frames = 1;
    float dt = driver.defaultDeltaTime();
    if (auto f = command.find("frames"); f != command.end()) {
        if (!f->is_number_integer() || f->get<long long>() < 0 || f->get<long long>() > kMaxFramesPerStep)
            return DriverReply::Error("\"frames\" must be an integer from 0 to " + std::to_string(kMaxFramesPerStep));
        frames = f->get<long long>();
    }
    if (auto d = command.find("dt"); d != command.end()) {
        if (!d->is_number() || d->get<double>() <= 0.0) return DriverReply::Error("\"dt\" must be a number above 0");
        dt = d->get<float>();
    }
    driver.Step(static_cast<int>(frames), dt);
    return DriverReply::Ok({{"frame", Time::frameCount()}, {"time", Time::time()}});
}

Json Pointer(const Json& command, Driver&) {
    auto action = command.find("action");
    if (action == command.end() || !action->is_string())
        return DriverReply::Error("give the pointer \"action\": down, move or up");
    const std::string a = action->get<std::string>();
    if (a != "down" && a != "move" && a != "up")
        return DriverReply::Error("unknown pointer action '" + a + "' (down, move or up)");
    int button = 0;
    if (auto b = command.find("button"); b != command.end()) {
        if (!b->is_number_integer() || b->get<int>() < 0 || b->get<int>() >= Input::kButtons)
            return DriverReply::Error("\"button\" must be 0, 1 or 2");
        button = b->get<int>();
    }
    auto x = command.find("x");
    auto y = command.find("y");
    const bool hasX = x != command.end(), hasY = y != command.end();
    if (hasX != hasY || (hasX && (!x->is_number() || !y->is_number())))
        return DriverReply::Error("\"x\" and \"y\" are screen pixels (numbers), given together");
    if (!hasX && a == "move") return DriverReply::Error("a move needs \"x\" and \"y\"");
    if (hasX) Input::SetPointerPosition(Vector2(x->get<float>(), y->get<float>()));
    if (a == "down") Input::PointerDown(button);
    if (a == "up") Input::PointerUp(button);
    const Vector2 p = Input::mousePosition();
    return DriverReply::Ok({{"x", p.x}, {"y", p.y}, {"held", Input::GetMouseButton(button)}});
}

// "press" (the default) holds the key for the next frame and releases it after; "down" and "up"
// hold and release it for as long as the script wants.
Json Key(const Json& command, Driver& driver) {
    auto key = command.find("key");
    if (key == command.end() || !key->is_string()) return DriverReply::Error("give the \"key\" name, e.g. \"F5\"");
    const KeyCode code = Input::KeyFromName(key->get<std::string>());
    if (code == KeyCode::None) return DriverReply::Error("unknown key '" + key->get<std::string>() + "'");
    std::string action = "press";
    if (auto a = command.find("action"); a != command.end()) {
        if (!a->is_string()) return DriverReply::Error("\"action\" must be press, down or up");
        action = a->get<std::string>();
    }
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

QF_DRIVER_COMMAND("step", Step);
QF_DRIVER_COMMAND("pointer", Pointer);
QF_DRIVER_COMMAND("key", Key);
QF_DRIVER_COMMAND("type", Type);

}  // namespace qf
