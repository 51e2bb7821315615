// The shooting game's driver command (see docs/driver.md):
//   {"cmd":"stage","id":N}   reads stage N and starts it as the stage map's Play does (the main menu
//                            hides, the match starts), without spending energy
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/shooting/Player.h"

namespace qf {
namespace {

Json StartStage(const Json& command, Driver&) {
    int id = 0;
    std::string error;
    if (!command.contains("id") || !command["id"].is_number_integer() || !DriverArgs::Read(command, "id", id, error))
        return DriverReply::Error("\"id\" must be a stage number");
    DataManager* data = DataManager::_inst.get();
    GameManager* match = GameManager::_inst.get();
    if (!data || !match) return DriverReply::Error("no data owner or match controller in the scene");
    const std::string name = std::to_string(id);
    std::optional<StageData> stage = data->ReadDataPrefab(name);
    if (!stage) return DriverReply::Error("there is no stage " + name);
    // The main menu covers the whole screen: it hides while a match runs, as Play hides it.
    if (UIManager* ui = UIManager::_inst.get()) UIWidgets::Show(ui->Ga_UIMainMenuPanel, false);
    match->GameStart_PVE(std::move(*stage));
    // Without a UI root there is no ready-go sequence to enable the rig, so the command does.
    const bool readyGo = UIManager::_inst && match->NowStageData->StageType != StageKind::Zombie;
    if (!UIManager::_inst && match->player) match->player->SetEnabled(true);
    return DriverReply::Ok({{"stage", match->NowStageData->StageID},
                            {"type", match->NowStageData->StageType},
                            {"readyGo", readyGo}});
}

}  // namespace

QF_DRIVER_COMMAND("stage", StartStage);

}  // namespace qf
