#pragma once
// Skeleton: the first-stage lesson that covers the PVE HUD. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UITutorialPanel : public Component {
    QF_COMPONENT(UITutorialPanel)
public:
    static inline Ref<UITutorialPanel> _inst;

protected:
    void Awake() override;
};

}  // namespace qf
