#pragma once
// Where the game's server clients post: one base address and a path per endpoint, read from
// assets/data/server.json and then, key by key, from server.json in the player's data directory
// when that file exists (so a tester or a private deployment points the game elsewhere without
// touching the game's files):
//
//   {"baseUrl": "http://127.0.0.1:8740", "gamePath": "/archery/android/game",
//    "logPath": "/archery/android/log", "adPath": "/minigame/spindleT", "caFile": ""}
//
// baseUrl is "http://" or "https://" and a host (with a port when needed); an empty baseUrl
// switches the online services off. The paths begin with "/". caFile names a PEM file of
// certificate authorities trusted in addition to the system's (a relative path is taken from the
// folder of the file that names it); certificates are always verified. A missing or broken file
// is reported and leaves the values it would have set as they are.
#include <string>

namespace qf {

class FieldVisitor;

struct ServerSettings {
    std::string baseUrl;
    std::string gamePath;  // account: registration and login
    std::string logPath;   // event log
    std::string adPath;    // ad configuration
    std::string caFile;

    // baseUrl + path; "" when baseUrl is empty.
    std::string Url(const std::string& path) const;

    // The two files above.
    static ServerSettings Load();
    // Reads the keys present in `path` into `settings`; false (and an error line per problem) when
    // the file exists but cannot be read, or a key is unknown or has a wrong type or value. A file
    // that is absent is no error when `optional`.
    static bool ReadFile(const std::string& path, ServerSettings& settings, bool optional);

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
