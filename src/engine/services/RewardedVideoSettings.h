#pragma once
// Settings of the rewarded-video service, read from assets/data/ads.json and then, key by key,
// from ads.json in the player's data directory when that file exists (so a player or a tester can
// switch videos off without touching the game's files):
//
//   {"adAppKey": "7f4c6093", "videoAvailable": true, "breakSeconds": 3}
//
// adAppKey is the mediation SDK's application key; videoAvailable says whether videos are offered
// at all; breakSeconds is the length of the desktop's simulated sponsored break. A missing or
// broken file is reported and leaves the values it would have set as they are.
#include <string>
#include <string_view>

namespace qf {

struct RewardedVideoSettings {
    std::string adAppKey;
    bool videoAvailable = true;
    float breakSeconds = 3.0f;

    // The two files above.
    static RewardedVideoSettings Load();
    // Reads the keys present in `path` into `settings`; false (and an error line) when the file
    // exists but cannot be read, or a key has the wrong type. A file that is absent is no error
    // when `optional`.
    static bool ReadFile(const std::string& path, RewardedVideoSettings& settings, bool optional);
    // The same for a file's text; `path` names it in the error lines.
    static bool ReadText(std::string_view text, const std::string& path, RewardedVideoSettings& settings);
};

}  // namespace qf
