#pragma once
// Skeleton: the bow gift panel. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/match/GotBowType.h"

namespace qf {

class UIGotBowPanel : public Component {
    QF_COMPONENT(UIGotBowPanel)
public:
    static inline Ref<UIGotBowPanel> _inst;
    GotBowType _curType = GotBowType::GotBow2;

    void OpenGotBowPanel(GotBowType _type);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
