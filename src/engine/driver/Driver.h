#pragma once
// The headless driver: one JSON command per line in, one JSON answer per line out. The driver owns
// the frame clock: frames advance only on "step". The commands are in DriverCommands (see
// docs/driver.md); tests use the same class in-process through HandleLine / Handle.
#include "engine/assets/JsonFile.h"
#include "engine/core/Input.h"
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Component;
class GameObject;

class Driver {
public:
    explicit Driver(float defaultDeltaTime = 1.0f / 60.0f);

    // The answer to one command line (without a newline); "" for a blank line, which gets none.
    std::string HandleLine(std::string_view line);
    Json Handle(const Json& command);
    // Answers commands until "quit" or the end of the input, flushing each answer.
    void Run(std::istream& in, std::ostream& out);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Asked between the frames of a step and before each command line is read; once it says stop,
    // the step ends after the current frame, Run returns and quitRequested() is true.
    void SetStopRequest(bool (*stopRequested)()) { stopRequested_ = stopRequested; }
    bool stopRequested() const { return stopRequested_ && stopRequested_(); }

    // The frame times a step may use, in seconds (the command line's --dt keeps to the same).
    static constexpr float kMinDeltaTime = 1e-4f;
    static constexpr float kMaxDeltaTime = 10.0f;

    // ---- for command handlers -------------------------------------------------------------------
    // Runs frames through the game loop; keys pressed for one frame are released after the first.
    // Returns the frames run: fewer than asked when a stop was requested in between.
    int Step(int frames, float deltaTime);
    float defaultDeltaTime() const { return defaultDeltaTime_; }
    void PressKeyForOneFrame(KeyCode key);

    // The object a command names by "path" (full path in the active scene) or by "name" (the
    // first object of that name in scene order). nullptr and an error when there is none.
    static GameObject* FindTarget(const Json& command, std::string& error);
    // The target's component of the type named by "component".
    static Component* FindComponent(const Json& command, std::string& error);

    // Serializes answers without failing on text that is not valid UTF-8.
    static std::string Dump(const Json& answer);

private:
    float defaultDeltaTime_;
    bool quit_ = false;
    bool (*stopRequested_)() = nullptr;
    std::vector<KeyCode> releaseAfterFrame_;
};

}  // namespace qf
