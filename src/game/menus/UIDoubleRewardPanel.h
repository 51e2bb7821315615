#pragma once
// The common reward panel. It publishes itself in _inst and has no parts yet: showing a reward
// refuses with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/RewardType.h"

namespace qf {

class UIDoubleRewardPanel : public Component {
    QF_COMPONENT(UIDoubleRewardPanel)
public:
    static inline Ref<UIDoubleRewardPanel> _inst;
    // Shows a reward: an icon of `level` and the amount, or an equipment's model for Equip.
    void OpenDoubleReward(RewardType _type, int reward, int level = 1, bool isDouble = true);
    // Closes the panel (OK, or the doubled claim when isDB).
    void GetReward(bool isDB);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
