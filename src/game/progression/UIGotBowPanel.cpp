#include "game/progression/UIGotBowPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(UIGotBowPanel);

void UIGotBowPanel::Awake() { _inst = this; }

// The texts, the trial grant and the pop-in come with the gift panel's own work.
void UIGotBowPanel::OpenGotBowPanel(GotBowType _type) {
    _curType = _type;
    gameObject()->SetActive(true);
}

void UIGotBowPanel::Reflect(FieldVisitor& v) {
    v.Field("_curType", _curType);
    v.Method("OpenGotBowPanel", this, &UIGotBowPanel::OpenGotBowPanel);
}

}  // namespace qf
