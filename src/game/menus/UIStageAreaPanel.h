#pragma once
// Skeleton: the stage screen of the stage map, with its mission data panel. The class is completed
// by the stage map's own work; what is here is what the match controller and the PVE results touch.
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

    // The mission data panel's close and play buttons.
    void SMD_BtnClick(GameObject* ga);
    // The same as pressing play; the result screen's retry uses it.
    void StageReset();
    // Opens the next stage's mission data panel.
    void OpenNextMissionDataPanelBegin();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
