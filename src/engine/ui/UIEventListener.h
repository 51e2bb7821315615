#pragma once
// Listener lists for the pointer events of any widget, each called with the widget's object:
//
//     UIEventListener::Get(title)->onClick.AddListener(this, [this](GameObject* go) { ClickTitle(go); });
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ListenerList.h"

namespace qf {

class UIEventListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
    QF_COMPONENT(UIEventListener)
public:
    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* object);

    ListenerList<GameObject*> onDown, onUp, onClick, onEnter, onExit;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
};

}  // namespace qf
