#include "game/menus/UITutorialPanel.h"
#include "engine/assets/ComponentRegistry.h"

namespace qf {

QF_REGISTER_COMPONENT(UITutorialPanel);

void UITutorialPanel::Awake() { _inst = this; }

}  // namespace qf
