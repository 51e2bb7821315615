#include "game/services/VibratorManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/services/RuntimePlatform.h"

namespace qf {

QF_REGISTER_COMPONENT(VibratorManager);

void VibratorManager::Awake() {
    Singleton<VibratorManager>::Awake();
    ajoVibrator = Vibration::Create();
}

void VibratorManager::Vibrator(int milliseconds) {
    if (!RuntimePlatform::IsAndroid()) return;
    if (ajoVibrator) ajoVibrator->Vibrate(milliseconds);
}

void VibratorManager::Reflect(FieldVisitor& v) {
    // The plugin object itself is no data: the driver sees whether there is one.
    if (!v.isReading()) {
        bool made = ajoVibrator != nullptr;
        v.Field("ajoVibrator", made);
    }
    v.Method("Vibrator", this, &VibratorManager::Vibrator);
}

}  // namespace qf
