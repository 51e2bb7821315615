#pragma once
// The first-stage lesson's panel, made by the match controller over the (hidden) PVE HUD when a
// player who has not passed the lesson starts stage 1. It publishes itself in _inst and has no
// steps: it says so with an error line when it wakes, and stage 1 plays on under it as a plain
// stage.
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
