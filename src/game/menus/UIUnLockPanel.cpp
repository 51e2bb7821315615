#include "game/menus/UIUnLockPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIUnLockPanel);

void UIUnLockPanel::Awake() { _inst = this; }

void UIUnLockPanel::OpenUnLockPanel() {
    gameObject()->SetActive(true);
    Log::Error("UIUnLockPanel: the notice has no body or buttons to show");
}

void UIUnLockPanel::Reflect(FieldVisitor& v) {
    v.Method("OpenUnLockPanel", this, &UIUnLockPanel::OpenUnLockPanel);
}

}  // namespace qf
