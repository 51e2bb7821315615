/*
 * Turns a line of JSON text into a handler call and the handler's result back into a line of text.
 * Run feeds each line to HandleLine, which parses it and gives the object to Handle, which looks
 * the handler up by name in DriverCommands. Handlers get the driver itself and call back into it
 * to run frames, queue key releases or request the end. The quit_ flag, set by such a request or
 * by a stop during Step, makes Run return after the current answer is written.
 */
#include "engine/driver/Driver.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/driver/DriverCommands.h"
#include "engine/platform/GameLoop.h"
#include <istream>
#include <ostream>

namespace qf {

// Zero, negative and NaN times all fail the comparison and become 1/60 s.
Driver::Driver(float defaultDeltaTime) : defaultDeltaTime_(defaultDeltaTime > 0 ? defaultDeltaTime : 1.0f / 60.0f) {}

// The indent of -1 keeps an answer on a single line, and newlines inside strings are escaped, so
// one answer can't be read as two. The replace handler puts U+FFFD in place of invalid bytes,
// where the default one would throw.
std::string Driver::Dump(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Driver::HandleLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    Json command;
    std::string error;
    if (!JsonFile::Parse(line.substr(first), "command", command, error)) return Dump(DriverReply::Error(error));
    return Dump(Handle(command));
}

Json Driver::Handle(const Json& command) {
    if (!command.is_object()) return DriverReply::Error("a command is a JSON object {\"cmd\": \"...\", ...}");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return DriverReply::Error("a command needs \"cmd\" (a string)");
    const std::string name = cmd->get<std::string>();
    Json answer;
    if (const DriverHandler* handler = DriverCommands::Find(name)) {
        // A handler that throws a standard exception costs only its own command: the text becomes
        // an error answer and Run goes on with the next line.
        try {
            answer = (*handler)(command, *this);
        } catch (const std::exception& e) {
            answer = DriverReply::Error("command '" + name + "' failed: " + e.what());
        }
        // A handler may return bare fields: {"a": 1} becomes {"ok": true, "a": 1}, and a result
        // that is not an object becomes {"ok": true}.
        if (!answer.is_object() || !answer.contains("ok")) answer = DriverReply::Ok(answer.is_object() ? answer : Json::object());
    } else {
        answer = DriverReply::Error("unknown command '" + name + "'");
    }
    // Copied last and unchanged, whatever its JSON type, so error answers from above carry it too
    // and it replaces an "id" the handler set.
    if (auto id = command.find("id"); id != command.end()) answer["id"] = *id;
    return answer;
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Both flags are tested before getline, so no further line is taken from the input once either
    // is set.
    while (!quit_ && !stopRequested() && std::getline(in, line)) {
        const std::string answer = HandleLine(line);
        if (answer.empty()) continue;
        out << answer << '\n';
        out.flush();
    }
}

int Driver::Step(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        // Tested before each frame, so i counts finished frames: a stop seen before the third of
        // five returns 2.
        if (stopRequested()) {
            quit_ = true;
            return i;
        }
        GameLoop::Frame(deltaTime);
        // Clearing the list makes the release happen once: in a step of 3 frames the key is down
        // for the first only. A step of 0 frames never gets here, so the key stays down until a
        // later step.
        for (KeyCode key : releaseAfterFrame_) Input::KeyUp(key);
        releaseAfterFrame_.clear();
    }
    return frames;
}

void Driver::PressKeyForOneFrame(KeyCode key) {
    Input::KeyDown(key);
    releaseAfterFrame_.push_back(key);
}

GameObject* Driver::FindTarget(const Json& command, std::string& error) {
    Scene& scene = SceneManager::GetActiveScene();
    // A "path" decides alone: when it finds nothing, "name" is not tried.
    if (auto path = command.find("path"); path != command.end()) {
        if (!path->is_string()) {
            error = "\"path\" must be a string";
            return nullptr;
        }
        GameObject* go = scene.Find(path->get<std::string>());
        if (!go) error = "no object at path '" + path->get<std::string>() + "'";
        return go;
    }
    if (auto name = command.find("name"); name != command.end()) {
        if (!name->is_string()) {
            error = "\"name\" must be a string";
            return nullptr;
        }
        GameObject* go = scene.FindByName(name->get<std::string>());
        if (!go) error = "no object named '" + name->get<std::string>() + "'";
        return go;
    }
    error = "give the object's \"path\" or \"name\"";
    return nullptr;
}

Component* Driver::FindComponent(const Json& command, std::string& error) {
    GameObject* go = FindTarget(command, error);
    if (!go) return nullptr;
    auto type = command.find("component");
    if (type == command.end() || !type->is_string()) {
        error = "give the \"component\" type";
        return nullptr;
    }
    Component* c = go->GetComponent(type->get<std::string>());
    if (!c) error = "no component " + type->get<std::string>() + " on " + go->transform()->Path();
    return c;
}

}  // namespace qf
