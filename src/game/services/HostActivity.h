#pragma once
// The Android activity that hosts the game, reached by method name through the engine's Java
// interop. An Android build installs `currentActivity` (the player class's static field of that
// name); other builds leave it empty, so there is no activity.
#include <memory>
#include <string>

namespace qf {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls the activity's method `method` with no arguments.
    virtual void Call(const std::string& method) = 0;

    static inline std::shared_ptr<HostActivity> (*currentActivity)() = nullptr;
};

}  // namespace qf
