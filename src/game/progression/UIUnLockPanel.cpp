#include "game/progression/UIUnLockPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(UIUnLockPanel);

void UIUnLockPanel::Awake() { _inst = this; }

// The pop-in of the panel's body comes with the notice's own work.
void UIUnLockPanel::OpenUnLockPanel() { gameObject()->SetActive(true); }

void UIUnLockPanel::Reflect(FieldVisitor& v) {
    v.Method("OpenUnLockPanel", this, &UIUnLockPanel::OpenUnLockPanel);
}

}  // namespace qf
