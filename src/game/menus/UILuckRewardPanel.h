#pragma once
// The luck wheel's panel. It publishes itself in _inst and has no wheel: there is nothing to draw a
// prize from, so a spin refuses with an error line and leaves the spin count as it was.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UILuckRewardPanel : public Component {
    QF_COMPONENT(UILuckRewardPanel)
public:
    static inline Ref<UILuckRewardPanel> _inst;
    // Shows the wheel: refused, with an error line.
    void OpenLuckRewardPanel();
    // One spin (the free one, or the one a finished video pays): refused, with an error line; no
    // prize is paid and no spin is used.
    void StartReward();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
