#include "game/services/NativeBridge.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/services/RuntimePlatform.h"

namespace qf {

QF_REGISTER_COMPONENT(NativeBridge);

void NativeBridge::Start() {
    if (!RuntimePlatform::IsAndroid()) return;
    if (!activity && HostActivity::currentActivity) activity = HostActivity::currentActivity();
    HideAndroidSplash();
}

void NativeBridge::HideAndroidSplash() {
    if (!RuntimePlatform::IsAndroid() || !activity) return;
    activity->Call("HideSplash");
}

// The window layer owns full-screen mode; a desktop window is never forced full-screen, so there
// is nothing to leave here.
void NativeBridge::ScreenAdapation(const std::string&) {}

void NativeBridge::Reflect(FieldVisitor& v) {
    // The activity is a handle to the Android side: the driver sees whether there is one.
    if (!v.isReading()) {
        bool present = activity != nullptr;
        v.Field("activity", present);
    }
    v.Method("ScreenAdapation", this, &NativeBridge::ScreenAdapation);
}

}  // namespace qf
