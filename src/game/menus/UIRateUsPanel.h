#pragma once
// Skeleton: the request to rate the game, shown after chosen stages. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIRateUsPanel : public Component {
    QF_COMPONENT(UIRateUsPanel)
public:
    static inline Ref<UIRateUsPanel> _inst;
    Ref<GameObject> This_Ga;  // the panel's root, shown and hidden

    void ShowPanel();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
