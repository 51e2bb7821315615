#pragma once
// Reading the stage files: folder StageData, one file per stage named "<stage number>.txt", each
// holding one stage line.
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct StageDataFile {
    std::string name;  // the base name: the stage number in decimal
    std::string path;
    std::string text;  // the whole file
};

// "<folder>/<name>.txt", or nothing when there is no such file (or it cannot be read).
std::optional<StageDataFile> ReadStageDataFile(const std::string& folder, const std::string& name);

// Every "*.txt" of the folder, ordered by stage number (names that are not numbers last, by name).
// A missing folder gives no files and an error line.
std::vector<StageDataFile> ReadStageDataFolder(const std::string& folder);

}  // namespace qf
