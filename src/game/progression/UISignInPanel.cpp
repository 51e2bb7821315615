#include "game/progression/UISignInPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/progression/SaveManager.h"
#include "game/services/TessalySDK.h"

namespace qf {

QF_REGISTER_COMPONENT(UISignInPanel);

void UISignInPanel::Awake() { _inst = this; }

// The day's prize and the calendar marks come with the sign-in panel's own work.
void UISignInPanel::GetReward(bool isDB) {
    if (SaveManager* save = SaveManager::_inst.get()) save->SignIn();
    TessalySDK::LogCustomEvent("SignIn7Day_" + std::to_string(signCount) + "_" + (isDB ? "Double" : "Single"),
                               nullptr);
}

void UISignInPanel::Reflect(FieldVisitor& v) {
    v.Field("signCount", signCount);
    v.Method("GetReward", this, &UISignInPanel::GetReward);
}

}  // namespace qf
