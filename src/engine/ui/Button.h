#pragma once
// A clickable widget: onClick listeners run when the pointer is pressed and released over it
// while it is interactable.
//
//     button->onClick.AddListener(this, [this] { OnPlay(); });
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace qf {

class Button : public Selectable, public IPointerClickHandler {
    QF_COMPONENT(Button)
public:
    void Reflect(FieldVisitor& v) override;

    ListenerList<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // Runs the click as if the player had clicked (nothing when not interactable).
    void Press();
};

}  // namespace qf
