/*
 * Resolves file paths: Locate returns a path starting with '/' unchanged, otherwise prefers an
 * existing file in the player's data directory and falls back to the installed resources, without
 * checking that the file exists there.
 */
#include "game/runtime/GameFolders.h"
#include "engine/assets/Resources.h"
#include "engine/services/DataDirectory.h"
#include <filesystem>
#include <system_error>

namespace qf {

std::string GameFolders::Installed() { return Resources::root(); }

std::string GameFolders::Player() { return DataDirectory::Path(); }

std::string GameFolders::Locate(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    const std::string player = DataDirectory::File(relative);
    // With an error code, a failed lookup counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(player, ec)) return player;
    return Installed() + "/" + relative;
}

}  // namespace qf
