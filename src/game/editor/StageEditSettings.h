#pragma once
// The stage editor's settings, read from editor.json in the player's data directory when that file
// exists:
//
//     {"stageFolder": "StageData"}
//
// stageFolder is the folder the editor writes its stage files to (and reads them from first): an
// absolute path, or a path under the assets folder ("StageData" is the installed stages, which is
// how stages are authored); without it the editor works on the data directory's StageData, which
// the game reads before the installed stages. A broken file is reported and changes nothing.
#include <string>

namespace qf {

struct StageEditSettings {
    std::string stageFolder;

    // editor.json of the data directory.
    static StageEditSettings Load();
    // The keys present in `path` into `settings`; false (and an error line) when the file exists but
    // cannot be read or holds a key of the wrong type. A missing file is no error.
    static bool ReadFile(const std::string& path, StageEditSettings& settings);
};

}  // namespace qf
