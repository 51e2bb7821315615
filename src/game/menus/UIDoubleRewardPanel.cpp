#include "game/menus/UIDoubleRewardPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIDoubleRewardPanel);

void UIDoubleRewardPanel::Awake() { _inst = this; }

void UIDoubleRewardPanel::OpenDoubleReward(RewardType _type, int reward, int, bool) {
    Log::Error("UIDoubleRewardPanel: there is no reward panel to show reward " +
               std::to_string(static_cast<int>(_type)) + " x" + std::to_string(reward));
}

void UIDoubleRewardPanel::GetReward(bool) { Log::Error("UIDoubleRewardPanel: there is no reward panel to close"); }

void UIDoubleRewardPanel::Reflect(FieldVisitor& v) {
    v.Method("GetReward", this, &UIDoubleRewardPanel::GetReward);
}

}  // namespace qf
