#include "game/menus/UIRateUsPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIRateUsPanel);

void UIRateUsPanel::Awake() { _inst = this; }

void UIRateUsPanel::ShowPanel() {
    if (This_Ga) This_Ga->SetActive(true);
    Log::Error("UIRateUsPanel: the prompt has no buttons to rate the game or to close it");
}

void UIRateUsPanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Method("ShowPanel", this, &UIRateUsPanel::ShowPanel);
}

}  // namespace qf
