#pragma once
// Skeleton: the root of the screen-space user interface, holding the panel templates and the
// always-present panels. The class is completed by the UI root's own work; what is here is what the
// match controller and the PVE panel touch.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/match/WatchVideoState.h"

namespace qf {

class UIManager : public Component {
    QF_COMPONENT(UIManager)
public:
    static inline Ref<UIManager> _inst;

    // Panels of the scene, and the two full-screen match panels made on demand.
    Ref<GameObject> Ga_UIMainMenuPanel;
    Ref<GameObject> Ga_UIPVEFightPanel;
    Ref<GameObject> Ga_UITutorialPanel;
    // Templates of the panels made on demand.
    Ref<GameObject> Prefab_UIPVEFightPanel;
    Ref<GameObject> Prefab_UITutorialPanel;
    Ref<GameObject> Prefab_UIGotBowPanel;
    Ref<GameObject> Prefab_UIUnLockPanel;
    WatchVideoState watchVideoState = WatchVideoState::None;  // the offer the watch-video choice shows
    bool IsEdit = false;  // the stage editor is open: placed targets do not move

    // The ready-go sequence: after 1 s and 2.5 s more the rig is enabled and the clock runs.
    void FMP_ShowReadyGo();
    // The energy offer (WatchVideoForGetPower) or the relive offer (WatchVideoForContinue).
    void ShowWatchVideoPanel(WatchVideoState state);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
