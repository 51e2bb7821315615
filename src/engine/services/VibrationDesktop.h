#pragma once
// A desktop computer has no vibration motor: Vibrate returns at once and answers false.
#include "engine/services/Vibration.h"

namespace qf {

class VibrationDesktop : public Vibration {
public:
    bool Vibrate(int) override { return false; }
};

}  // namespace qf
