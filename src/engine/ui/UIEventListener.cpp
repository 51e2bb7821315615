/*
 * Forwards each pointer event to the matching listener list, passing the widget's object instead
 * of the event data.
 */
#include "engine/ui/UIEventListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace qf {

UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* l = object->GetComponent<UIEventListener>()) return l;
    return object->AddComponent<UIEventListener>();
}

// An enabled listener takes the press even when onDown is empty, so down handlers further up the
// hierarchy do not receive it.
void UIEventListener::OnPointerDown(const PointerEventData&) { onDown.Invoke(gameObject()); }
void UIEventListener::OnPointerUp(const PointerEventData&) { onUp.Invoke(gameObject()); }
void UIEventListener::OnPointerClick(const PointerEventData&) { onClick.Invoke(gameObject()); }
void UIEventListener::OnPointerEnter(const PointerEventData&) { onEnter.Invoke(gameObject()); }
void UIEventListener::OnPointerExit(const PointerEventData&) { onExit.Invoke(gameObject()); }

QF_REGISTER_COMPONENT(UIEventListener);

}  // namespace qf
