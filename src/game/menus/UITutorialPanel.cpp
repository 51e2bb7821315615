#include "game/menus/UITutorialPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UITutorialPanel);

void UITutorialPanel::Awake() {
    _inst = this;
    Log::Error("UITutorialPanel: the lesson has no steps; stage 1 plays without it");
}

}  // namespace qf
