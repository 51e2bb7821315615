#include "game/menus/UISignInPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UISignInPanel);

void UISignInPanel::Awake() { _inst = this; }

void UISignInPanel::GetReward(bool isDB) {
    Log::Error("UISignInPanel: the sign-in calendar has no prizes; the " + std::string(isDB ? "doubled " : "") +
               "reward of day " + std::to_string(signCount + 1) + " is not paid and the day is not counted");
}

void UISignInPanel::Reflect(FieldVisitor& v) {
    v.Field("signCount", signCount);
    v.Method("GetReward", this, &UISignInPanel::GetReward);
}

}  // namespace qf
