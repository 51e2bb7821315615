#pragma once
// Skeleton: the notice that new equipment can be bought. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIUnLockPanel : public Component {
    QF_COMPONENT(UIUnLockPanel)
public:
    static inline Ref<UIUnLockPanel> _inst;
    void OpenUnLockPanel();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
