#pragma once
// Skeleton: the home screen around the stage map. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIMainMenuPanel : public Component {
    QF_COMPONENT(UIMainMenuPanel)
public:
    static inline Ref<UIMainMenuPanel> _inst;
    // The daily gift, paid once its rewarded video has been watched.
    void GetNewDayGift();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
