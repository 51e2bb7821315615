#pragma once
// Bridge to the Android host activity: hides the native splash screen once the game has drawn its
// first frame. Off Android there is no activity and every call returns at once.
#include "engine/core/Component.h"
#include "game/services/HostActivity.h"
#include <memory>
#include <string>

namespace qf {

class NativeBridge : public Component {
    QF_COMPONENT(NativeBridge)
public:
    static inline std::shared_ptr<HostActivity> activity;

    // Calls the activity's "HideSplash".
    static void HideAndroidSplash();
    // Leaves full-screen mode; the argument is ignored. Only the Android side calls it, by name.
    void ScreenAdapation(const std::string& str);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace qf
