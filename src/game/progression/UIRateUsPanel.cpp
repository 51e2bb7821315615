/*
 * Publishes the component in _inst on waking and shows the object in This_Ga on request, doing
 * nothing while that reference is unset.
 */
#include "game/progression/UIRateUsPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(UIRateUsPanel);

void UIRateUsPanel::Awake() { _inst = this; }

void UIRateUsPanel::ShowPanel() {
    if (This_Ga) This_Ga->SetActive(true);
}

void UIRateUsPanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Method("ShowPanel", this, &UIRateUsPanel::ShowPanel);
}

}  // namespace qf
