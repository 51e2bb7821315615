#include "game/progression/UIStageAreaPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/progression/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIStageAreaPanel);

void UIStageAreaPanel::Awake() { _inst = this; }

// The sounds, the panel itself and the fade to black before the start come with the stage map's own
// work; here play spends the energy and starts the stage at once.
void UIStageAreaPanel::SMD_BtnClick(GameObject* ga) {
    if (!ga || ga != SMD_BtnPlay.get()) return;
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    if (save->playerData.NowHP() <= 0) {
        if (UIManager* ui = UIManager::_inst.get()) ui->ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
        return;
    }
    save->playerData.NowHP(-1);
    if (UIManager* ui = UIManager::_inst.get(); ui && ui->Ga_UIMainMenuPanel) ui->Ga_UIMainMenuPanel->SetActive(false);
    if (GameManager* gm = GameManager::_inst.get()) gm->GameStart_PVE();
}

void UIStageAreaPanel::StageReset() { SMD_BtnClick(SMD_BtnPlay.get()); }

// The stage screen's areas come with the stage map's own work.
void UIStageAreaPanel::OpenNextMissionDataPanelBegin() {}

void UIStageAreaPanel::Reflect(FieldVisitor& v) {
    v.Field("SMD_BtnClose", SMD_BtnClose);
    v.Field("SMD_BtnPlay", SMD_BtnPlay);
    v.Method("StageReset", this, &UIStageAreaPanel::StageReset);
    v.Method("OpenNextMissionDataPanelBegin", this, &UIStageAreaPanel::OpenNextMissionDataPanelBegin);
}

}  // namespace qf
