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

// Creates or overwrites "<folder>/<name>.txt" with `line` followed by a line feed, making the folder
// when it is missing. The text is written to "<name>.txt.tmp" first and then takes the old file's
// place, so a write that fails half-way leaves the old file as it was. False, with the reason in
// `error`, when the file cannot be written.
bool WriteStageDataFile(const std::string& folder, const std::string& name, const std::string& line,
                        std::string& error);

// Every "*.txt" of the folder, ordered by stage number (names that are not numbers last, by name).
// A missing folder gives no files and an error line.
std::vector<StageDataFile> ReadStageDataFolder(const std::string& folder);

}  // namespace qf
