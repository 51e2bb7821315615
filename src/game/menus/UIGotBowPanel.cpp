#include "game/menus/UIGotBowPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIGotBowPanel);

void UIGotBowPanel::Awake() { _inst = this; }

void UIGotBowPanel::OpenGotBowPanel(GotBowType _type) {
    _curType = _type;
    gameObject()->SetActive(true);
    Log::Error("UIGotBowPanel: the gift panel has nothing to show for bow " + std::to_string(static_cast<int>(_type)) +
               (_type == GotBowType::TimeBow11 ? " and grants no trial" : ""));
}

void UIGotBowPanel::Reflect(FieldVisitor& v) {
    v.Field("_curType", _curType);
    v.Method("OpenGotBowPanel", this, &UIGotBowPanel::OpenGotBowPanel);
}

}  // namespace qf
