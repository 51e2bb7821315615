#pragma once
// The device's vibration motor, as the phone's vibration plugin offers it: Vibrate(milliseconds).
// Each caller makes its own plugin object with Create(); the installed factory decides which back
// end that is (the desktop one by default, a fake in tests).
#include <functional>
#include <memory>

namespace qf {

class Vibration {
public:
    virtual ~Vibration() = default;
    // Starts a vibration of `milliseconds`; answers whether the device took it.
    virtual bool Vibrate(int milliseconds) = 0;

    using Factory = std::function<std::unique_ptr<Vibration>()>;
    // A new plugin object from the installed factory.
    static std::unique_ptr<Vibration> Create();
    // Installs a factory; an empty one restores the default.
    static void SetFactory(Factory factory);
};

}  // namespace qf
