/*
 * With these default answers WorldManager leaves the farm's far scenery alone and starts no dawn,
 * while its tint still reaches the bow rig and the target parent when their instances exist.
 */
#include "game/world/WorldServices.h"
#include "game/data/DataManager.h"
#include "game/shooting/Player.h"

namespace qf {

const StageData* WorldServices::CurrentStage() { return nullptr; }
bool WorldServices::IsPaused() { return false; }
bool WorldServices::ZombiesCleared() { return false; }

GameObject* WorldServices::BowRig() {
    const Player* rig = Player::_inst.get();
    return rig ? rig->gameObject() : nullptr;
}

GameObject* WorldServices::TargetParent() {
    if (const DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent.get();
    return nullptr;
}

}  // namespace qf
