/*
 * Switches the energy panel's root object on and off through This_Ga, doing nothing while that
 * reference is unset, and publishes the component in _inst on waking.
 */
#include "game/progression/UINoLivePanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(UINoLivePanel);

void UINoLivePanel::Awake() { _inst = this; }

void UINoLivePanel::ShowNoLivePanel(bool) {
    if (This_Ga) This_Ga->SetActive(true);
}

void UINoLivePanel::Hide() {
    if (This_Ga) This_Ga->SetActive(false);
}

void UINoLivePanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Method("ShowNoLivePanel", this, &UINoLivePanel::ShowNoLivePanel);
}

}  // namespace qf
