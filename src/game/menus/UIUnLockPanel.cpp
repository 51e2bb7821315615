#include "game/menus/UIUnLockPanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(UIUnLockPanel);

void UIUnLockPanel::Awake() { _inst = this; }

// The pop-in of the panel's body comes with the notice's own work.
void UIUnLockPanel::OpenUnLockPanel() { gameObject()->SetActive(true); }

void UIUnLockPanel::Reflect(FieldVisitor& v) {
    v.Method("OpenUnLockPanel", this, &UIUnLockPanel::OpenUnLockPanel);
}

}  // namespace qf
