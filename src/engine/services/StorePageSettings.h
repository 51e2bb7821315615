#pragma once
// Where the game's page in the app store is, read from assets/data/store.json and then from
// store.json in the player's data directory when that file exists (so a build for another store,
// or a tester, can point it elsewhere without touching the game's files):
//
//   {"storePageUrl": "https://play.google.com/store/apps/details?id=com.quiverfall.archery"}
//
// A missing or broken file, or an address the URL opener would refuse (UrlOpener::IsOpenableUrl),
// is reported and leaves the value it would have set as it is.
#include <string>

namespace qf {

struct StorePageSettings {
    std::string storePageUrl;

    // The two files above.
    static StorePageSettings Load();
    // Reads the keys present in `path` into `settings`; false (and an error line) when the file
    // exists but cannot be read or holds a bad value. An absent file is no error when `optional`.
    static bool ReadFile(const std::string& path, StorePageSettings& settings, bool optional);
};

}  // namespace qf
