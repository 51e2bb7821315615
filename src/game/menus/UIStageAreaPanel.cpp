#include "game/menus/UIStageAreaPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIStageAreaPanel);

void UIStageAreaPanel::Awake() { _inst = this; }

void UIStageAreaPanel::SMD_BtnClick(GameObject* ga) {
    if (!ga) return;
    if (ga == SMD_BtnClose.get()) {
        Log::Error("UIStageAreaPanel: there is no mission data panel to close");
        return;
    }
    if (ga != SMD_BtnPlay.get()) return;
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    if (save->playerData.NowHP() <= 0) {
        if (UIManager* ui = UIManager::_inst.get()) ui->ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
        return;
    }
    save->playerData.NowHP(-1);
    if (UIManager* ui = UIManager::_inst.get(); ui && ui->Ga_UIMainMenuPanel) ui->Ga_UIMainMenuPanel->SetActive(false);
    GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    if (!gm->NowStageData) {
        Log::Error("UIStageAreaPanel: Play has no stage to start");
        return;
    }
    gm->GameStart_PVE(*gm->NowStageData);
}

void UIStageAreaPanel::StageReset() { SMD_BtnClick(SMD_BtnPlay.get()); }

void UIStageAreaPanel::OpenNextMissionDataPanelBegin() {
    Log::Error("UIStageAreaPanel: there is no mission data panel to open for the next stage");
}

void UIStageAreaPanel::Reflect(FieldVisitor& v) {
    v.Field("SMD_BtnClose", SMD_BtnClose);
    v.Field("SMD_BtnPlay", SMD_BtnPlay);
    v.Method("StageReset", this, &UIStageAreaPanel::StageReset);
    v.Method("OpenNextMissionDataPanelBegin", this, &UIStageAreaPanel::OpenNextMissionDataPanelBegin);
}

}  // namespace qf
