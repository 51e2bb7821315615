#include "game/match/UIPVEFightPanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/UIStageAreaPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/TessalySDK.h"
#include "game/shooting/Player.h"
#include "game/stage/StageData.h"

namespace qf {

QF_REGISTER_COMPONENT(UIPVEFightPanel);

namespace {
const StageData* Stage() {
    GameManager* gm = GameManager::_inst.get();
    return gm && gm->NowStageData ? &*gm->NowStageData : nullptr;
}
}  // namespace

void UIPVEFightPanel::Awake() {
    HelpFormVideo = 1;
    _inst = this;
}

// The mission box, the star markers and the ready-go banner come with the PVE rules' own work.
void UIPVEFightPanel::PVEStart() {
    Log::Error("PVEStart()");
    ShowRedPanelIntervalTime = 0;
    gameObject()->SetActive(true);
    HelpFormVideo = 1;
    const StageData* stage = Stage();
    GameTime = stage ? static_cast<float>(stage->TimeLimit) : 0.0f;
    TimePause = true;
    TimeUp = false;
    if (UIManager* ui = UIManager::_inst.get()) ui->FMP_ShowReadyGo();
    ResultStar = 0;
    Star1_Need = stage ? stage->Star1 : 0;
    Star2_Need = stage ? stage->Star2 : 0;
    Star3_Need = stage ? stage->Star3 : 0;
    NowArrows = MaxArrows = stage ? stage->ArrowNumber : 0;
    NowPoint = 0;
}

// The wind panel comes with the PVE rules' own work.
void UIPVEFightPanel::SetNewWind() {}

void UIPVEFightPanel::ShowRedPanel(bool _show) {
    ShowRedPanelIntervalTime = _show ? ConfigureManager::Current().RedPanelTimeMax : 0.0f;
}

// The banner, the fade and the result screens come with the PVE rules' own work.
void UIPVEFightPanel::GameEnd(const std::string& showMessage) {
    GameManager* gm = GameManager::_inst.get();
    if (!gm || !gm->OnceGameStart) return;
    gm->OnceGameStart = false;
    if (showMessage != "RUN") Log::Info("showMessage:" + showMessage);
}

// Only the retry button is here; the other result buttons come with the results' own work.
void UIPVEFightPanel::ResultBtnClick(GameObject* ga) {
    ResultType = ResultButType::Null;
    if (!ga || ga != BtnFP_Retry.get()) return;
    if (ResultPanel) ResultPanel->SetActive(false);
    gameObject()->SetActive(false);
    TessalySDK::LogCustomEvent("click RETRY", nullptr);
    SaveManager* save = SaveManager::_inst.get();
    if (save && save->playerData.NowHP() <= 0) {
        if (UIManager* ui = UIManager::_inst.get()) ui->ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
    } else if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) {
        area->StageReset();
    }
    if (SuccessPanel) SuccessPanel->SetActive(false);
    if (FailedPanel) FailedPanel->SetActive(false);
}

// The coin text of the success screen comes with the results' own work.
void UIPVEFightPanel::WatchVideoToGetDoubleMoney(int num) {
    if (SaveManager* save = SaveManager::_inst.get())
        save->SetPlayerMoney(save->playerData.PlayerMoney + NewGetCoin * (num - 1));
    Log::Info("DoubleMoney:3");
}

// The supply offer, the pause button and the animals' return come with the results' own work.
void UIPVEFightPanel::WatchVideoToGetHelp() {
    Time::SetTimeScale(1.0f);
    HelpFormVideo = 0;
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(true);
    const StageData* stage = Stage();
    if (!stage) return;
    if (stage->StageType == StageKind::Arrow || stage->StageType == StageKind::Animal) {
        NowArrows = 3;
    } else if (stage->StageType == StageKind::Time) {
        GameTime = 15;
        TimeUp = false;
    }
}

void UIPVEFightPanel::Reflect(FieldVisitor& v) {
    v.Field("Star1_Need", Star1_Need);
    v.Field("Star2_Need", Star2_Need);
    v.Field("Star3_Need", Star3_Need);
    v.Field("MaxArrows", MaxArrows);
    v.Field("NowArrows", NowArrows);
    v.Field("NowPoint", NowPoint);
    v.Field("ResultStar", ResultStar);
    v.Field("GameTime", GameTime);
    v.Field("TimePause", TimePause);
    v.Field("TimeUp", TimeUp);
    v.Field("HelpFormVideo", HelpFormVideo);
    v.Field("ShowRedPanelIntervalTime", ShowRedPanelIntervalTime);
    v.Field("ResultType", ResultType);
    v.Field("watchVideoState", watchVideoState);
    v.Field("NewGetCoin", NewGetCoin);
    v.Field("ResultPanel", ResultPanel);
    v.Field("SuccessPanel", SuccessPanel);
    v.Field("FailedPanel", FailedPanel);
    v.Field("BtnFP_Retry", BtnFP_Retry);
    v.Field("GaWatchVideoForHelp", GaWatchVideoForHelp);
    v.Method("PVEStart", this, &UIPVEFightPanel::PVEStart);
    v.Method("ShowRedPanel", this, &UIPVEFightPanel::ShowRedPanel);
    v.Method("GameEnd", this, &UIPVEFightPanel::GameEnd);
    v.Method("WatchVideoToGetDoubleMoney", this, &UIPVEFightPanel::WatchVideoToGetDoubleMoney);
    v.Method("WatchVideoToGetHelp", this, &UIPVEFightPanel::WatchVideoToGetHelp);
}

}  // namespace qf
