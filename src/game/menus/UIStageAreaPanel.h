#pragma once
// The stage screen of the stage map. It publishes itself in _inst and has no screen of its own: no
// stage buttons and no mission data panel, only Play, which the PVE results' Retry and the energy
// video press again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIStageAreaPanel : public Component {
    QF_COMPONENT(UIStageAreaPanel)
public:
    static inline Ref<UIStageAreaPanel> _inst;

    Ref<GameObject> SMD_BtnClose;
    Ref<GameObject> SMD_BtnPlay;

    // Play spends one energy point and starts the controller's current stage at once (with no
    // energy left it offers the energy video instead). Close refuses with an error line: there is
    // no mission data panel to close.
    void SMD_BtnClick(GameObject* ga);
    // The same as pressing play; the result screen's retry uses it.
    void StageReset();
    // The next stage's mission data panel: refused with an error line, there is no panel to open.
    void OpenNextMissionDataPanelBegin();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
