#include "game/progression/UILuckPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/progression/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UILuckPanel);

void UILuckPanel::Awake() { _inst = this; }

// The weighted draw, the prize and the turning wheel come with the wheel's own work; the spin
// is used here.
void UILuckPanel::StartReward() {
    if (SaveManager* save = SaveManager::_inst.get()) save->playerData.NowLuckCount(-1);
}

void UILuckPanel::Reflect(FieldVisitor& v) {
    v.Method("StartReward", this, &UILuckPanel::StartReward);
}

}  // namespace qf
