#pragma once
// The bow gift panel. It publishes itself in _inst and has no parts of its own (texts, bow preview,
// buttons): opening it shows the empty panel, grants nothing, and says so with an error line.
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

    // Records the gift and shows the panel; the trial of bow 110 (TimeBow11) is not granted.
    void OpenGotBowPanel(GotBowType _type);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
