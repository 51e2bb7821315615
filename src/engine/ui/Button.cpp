/*
 * Routes primary pointer clicks and direct Press calls through one gate, so onClick fires only
 * while the button is enabled and interactable.
 */
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Method("Press", this, &Button::Press);
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

QF_REGISTER_COMPONENT(Button);

}  // namespace qf
