#pragma once
// The request to rate the game, shown after chosen stages (the match controller decides when). It
// publishes itself in _inst; its panel has no buttons, so the player can neither rate the game nor
// close it from there, which ShowPanel reports with an error line.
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
