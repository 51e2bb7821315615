#include "game/match/UIManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/tween/Timers.h"
#include "game/match/GameManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/progression/UINoLivePanel.h"
#include "game/shooting/Player.h"

namespace qf {

QF_REGISTER_COMPONENT(UIManager);

void UIManager::Awake() { _inst = this; }

// The voices and the "ready_go" effect come with the UI root's own work.
void UIManager::FMP_ShowReadyGo() {
    if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->TimePause = true;
    Timers::After(this, 1.0f, [this] {
        Timers::After(this, 2.5f, [] {
            if (Player* rig = Player::_inst.get()) rig->SetEnabled(true);
            if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->TimePause = false;
        });
    });
}

// The relive offer comes with the UI root's own work.
void UIManager::ShowWatchVideoPanel(WatchVideoState state) {
    if (GameManager* gm = GameManager::_inst.get()) gm->IsVideoDownLoad();
    watchVideoState = state;
    if (state != WatchVideoState::WatchVideoForGetPower) return;
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(false);
    if (UINoLivePanel* noLive = UINoLivePanel::_inst.get()) noLive->ShowNoLivePanel();
}

void UIManager::Reflect(FieldVisitor& v) {
    v.Field("Ga_UIMainMenuPanel", Ga_UIMainMenuPanel);
    v.Field("Ga_UIPVEFightPanel", Ga_UIPVEFightPanel);
    v.Field("Ga_UITutorialPanel", Ga_UITutorialPanel);
    v.Field("Prefab_UIPVEFightPanel", Prefab_UIPVEFightPanel);
    v.Field("Prefab_UITutorialPanel", Prefab_UITutorialPanel);
    v.Field("Prefab_UIGotBowPanel", Prefab_UIGotBowPanel);
    v.Field("Prefab_UIUnLockPanel", Prefab_UIUnLockPanel);
    v.Field("watchVideoState", watchVideoState);
    v.Field("IsEdit", IsEdit);
    v.Method("FMP_ShowReadyGo", this, &UIManager::FMP_ShowReadyGo);
    v.Method("ShowWatchVideoPanel", this, &UIManager::ShowWatchVideoPanel);
}

}  // namespace qf
