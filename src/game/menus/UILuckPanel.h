#pragma once
// Skeleton: the luck wheel. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UILuckPanel : public Component {
    QF_COMPONENT(UILuckPanel)
public:
    static inline Ref<UILuckPanel> _inst;
    // Draws, pays and turns the wheel for one spin.
    void StartReward();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
