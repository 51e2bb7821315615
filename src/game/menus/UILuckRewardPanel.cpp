#include "game/menus/UILuckRewardPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UILuckRewardPanel);

void UILuckRewardPanel::Awake() { _inst = this; }

void UILuckRewardPanel::OpenLuckRewardPanel() {
    Log::Error("UILuckRewardPanel: there is no luck wheel to show");
}

void UILuckRewardPanel::StartReward() {
    Log::Error("UILuckRewardPanel: the luck wheel has no prizes to draw; the spin is not used");
}

void UILuckRewardPanel::Reflect(FieldVisitor& v) {
    v.Method("OpenLuckRewardPanel", this, &UILuckRewardPanel::OpenLuckRewardPanel);
    v.Method("StartReward", this, &UILuckRewardPanel::StartReward);
}

}  // namespace qf
