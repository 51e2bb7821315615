#include "game/menus/UISubActivePanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UISubActivePanel);

void UISubActivePanel::Awake() { _inst = this; }

void UISubActivePanel::OpenSubActivePanel() { Log::Error("UISubActivePanel: there is no supply panel to open"); }

void UISubActivePanel::Reflect(FieldVisitor& v) {
    v.Method("OpenSubActivePanel", this, &UISubActivePanel::OpenSubActivePanel);
}

}  // namespace qf
