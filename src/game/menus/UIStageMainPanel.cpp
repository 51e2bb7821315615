#include "game/menus/UIStageMainPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIStageMainPanel);

void UIStageMainPanel::Awake() { _inst = this; }

void UIStageMainPanel::StartGame() { Log::Error("UIStageMainPanel: the stage map has no areas to start from"); }

void UIStageMainPanel::Reflect(FieldVisitor& v) {
    v.Field("NowChooseMission", NowChooseMission);
    v.Method("StartGame", this, &UIStageMainPanel::StartGame);
}

}  // namespace qf
