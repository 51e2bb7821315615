/*
 * Gives the answers of a game without a profile: not loaded, empty strings, zeros. SaveUid leaves
 * an error line, so a lost user ID shows in the log.
 */
#include "game/services/ProfileServices.h"
#include "engine/core/Log.h"

namespace qf {

bool ProfileServices::IsLoaded() { return false; }

std::string ProfileServices::Uid() { return ""; }

void ProfileServices::SaveUid(const std::string&) {
    Log::Error("SaveUid: no profile store answers the server clients; the user ID is not saved");
}

std::string ProfileServices::DebugProxyAddress() { return ""; }

ProfileServices::EventColumns ProfileServices::Columns() { return {}; }

}  // namespace qf
