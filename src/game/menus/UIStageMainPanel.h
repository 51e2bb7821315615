#pragma once
// The area screen of the stage map. It publishes itself in _inst and has no area buttons yet:
// starting the game from the title refuses with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIStageMainPanel : public Component {
    QF_COMPONENT(UIStageMainPanel)
public:
    static inline Ref<UIStageMainPanel> _inst;
    // The stage whose mission data panel was opened last: the stage being played.
    int NowChooseMission = 0;
    // Called once the title screen is dismissed.
    void StartGame();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
