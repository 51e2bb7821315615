/*
 * Registers the component and publishes it in _inst on waking.
 */
#include "game/progression/UITutorialPanel.h"
#include "engine/core/ComponentRegistry.h"

namespace qf {

QF_REGISTER_COMPONENT(UITutorialPanel);

void UITutorialPanel::Awake() { _inst = this; }

}  // namespace qf
