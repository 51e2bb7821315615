// Driver commands of the shooting game (see docs/driver.md):
//   {"cmd":"stage","id":N}   reads stage N and starts it as the game does, without spending energy
//   every "find" answer      carries "screen": the object's screen point (pixels from the
//                            bottom-left, and camera depth) through the camera that draws the world
//                            now (the world camera while aiming, the arrow camera in flight)
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Driver.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/Camera.h"
#include "game/equipment/DataManager.h"
#include "game/shooting/Player.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"

namespace qf {
namespace {

void DescribeOnScreen(GameObject& object, Json& answer) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 p = camera->WorldToScreenPoint(object.transform()->position());
    answer["screen"] = Json::array({p.x, p.y, p.z});
    answer["screenCamera"] = camera->transform()->Path();
}

const struct OnScreenDescriber {
    OnScreenDescriber() { DriverCommands::AddObjectDescriber("screen", DescribeOnScreen); }
} onScreenDescriber;

Json StartStage(const Json& command, Driver&) {
    const auto id = command.find("id");
    if (id == command.end() || !id->is_number_integer()) return DriverReply::Error("\"id\" must be a stage number");
    DataManager* data = DataManager::_inst.get();
    GameManager* match = GameManager::_inst.get();
    if (!data || !match) return DriverReply::Error("no data owner or match controller in the scene");
    const std::string name = std::to_string(id->get<long long>());
    std::optional<StageData> stage = data->ReadDataPrefab(name);
    if (!stage) return DriverReply::Error("there is no stage " + name);
    match->NowStageData = std::move(stage);
    match->GameStart_PVE();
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
