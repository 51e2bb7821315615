#pragma once
// Makes the phone vibrate when shots are fired and targets are hit. The first instance is kept in
// Singleton<VibratorManager>::Instance(); a second one leaves it. Off Android it returns at once.
#include "engine/services/Vibration.h"
#include "game/runtime/Singleton.h"
#include <memory>

namespace qf {

class VibratorManager : public Singleton<VibratorManager> {
    QF_COMPONENT(VibratorManager)
public:
    std::unique_ptr<Vibration> ajoVibrator;  // this instance's vibration plugin object

    // Vibrates for `milliseconds` on Android (0 included); returns at once elsewhere.
    void Vibrator(int milliseconds);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
