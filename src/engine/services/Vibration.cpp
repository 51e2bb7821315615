/*
 * Makes vibration objects through a replaceable factory held in a function-local static.
 */
#include "engine/services/Vibration.h"
#include "engine/services/VibrationDesktop.h"

namespace qf {
namespace {
Vibration::Factory& InstalledFactory() {
    static Vibration::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<Vibration> Vibration::Create() {
    if (const Factory& f = InstalledFactory()) {
        // A factory that returns null falls back to the desktop back end, so Create never returns
        // null.
        if (auto made = f()) return made;
    }
    return std::make_unique<VibrationDesktop>();
}

void Vibration::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

}  // namespace qf
