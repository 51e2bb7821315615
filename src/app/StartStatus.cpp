/*
 * Counts frames and taps and writes taps and a few keys to the log, while Reflect gives the
 * counters, the spinner and two methods names to be reached by.
 */
#include "StartStatus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace qf {

void StartStatus::Reflect(FieldVisitor& v) {
    v.Field("message", message);
    v.Field("frames", frames);
    v.Field("taps", taps);
    v.Field("spinner", spinner);
    v.Method("Reset", this, &StartStatus::Reset);
    v.Method("SpinnerAngle", this, &StartStatus::SpinnerAngle);
}

void StartStatus::Reset() {
    // Only the counters go back to 0; message and spinner stay.
    frames = 0;
    taps = 0;
}

// The angle is local, so a turn of the spinner's parent does not show in it.
float StartStatus::SpinnerAngle() const { return spinner ? spinner->transform()->localEulerAngles().y : -1.0f; }

void StartStatus::Start() { Log::Info(message.empty() ? "start scene ready" : message); }

void StartStatus::Update() {
    ++frames;
    if (Input::GetMouseButtonDown(0)) {
        ++taps;
        const Vector2 p = Input::mousePosition();
        // The casts cut the fraction off: 10.9 is logged as 10.
        Log::Info("tap at " + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)));
    }
    for (KeyCode key : {KeyCode::F2, KeyCode::F4, KeyCode::F5, KeyCode::F8, KeyCode::F12, KeyCode::Escape})
        if (Input::GetKeyDown(key)) Log::Info(std::string("key ") + Input::KeyName(key));
}

QF_REGISTER_COMPONENT(StartStatus);

}  // namespace qf
