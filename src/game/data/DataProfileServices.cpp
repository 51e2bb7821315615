/*
 * Answers the server clients from the SaveManager, looked up anew on each call, so a client may
 * ask before the profile exists and gets empty or default values.
 */
#include "game/data/DataProfileServices.h"
#include "engine/core/Log.h"
#include "game/data/SaveManager.h"

namespace qf {
namespace {
DataProfileServices answers;
// Registers the object above during static initialisation; `answers` must stay declared first,
// since objects in one source file are constructed in order.
const ServiceSlot<ProfileServices>::Provider provider(answers);
}  // namespace

bool DataProfileServices::IsLoaded() { return static_cast<bool>(SaveManager::_inst); }

std::string DataProfileServices::Uid() { return SaveManager::_inst ? SaveManager::_inst->uid : ""; }

void DataProfileServices::SaveUid(const std::string& uid) {
    if (SaveManager* save = SaveManager::_inst.get()) save->SaveUid(uid);
    else Log::Error("SaveUid: the profile is not loaded; the user ID is not saved");
}

std::string DataProfileServices::DebugProxyAddress() {
    return SaveManager::_inst ? SaveManager::_inst->debugProxyAddress : "";
}

ProfileServices::EventColumns DataProfileServices::Columns() {
    const SaveManager* save = SaveManager::_inst.get();
    // Without a profile the columns keep their defaults.
    if (!save) return {};
    const PlayerData& p = save->playerData;
    return {static_cast<int>(p.ChallengeMissionData.size()), p.PlayerDiamond, p.PlayerMoney};
}

}  // namespace qf
