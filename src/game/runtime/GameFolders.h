#pragma once
// The game's two file folders: the installed data (the assets folder, read-only for the game) and
// the player's data directory (saves, logs, and copies of installed files that take precedence
// over them, such as stage files written by the stage editor).
//
//     std::string workbook = GameFolders::Locate("xlsx/coin.xlsx");
#include <string>

namespace qf {

class GameFolders {
public:
    // The installed data: the assets folder.
    static std::string Installed();
    // The player's data directory.
    static std::string Player();
    // `relative` in the player's data directory when that file or folder exists there, else in the
    // installed data. An absolute path is returned as it is.
    static std::string Locate(const std::string& relative);
};

}  // namespace qf
