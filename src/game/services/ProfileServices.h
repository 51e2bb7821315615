#pragma once
// What the server clients (GameServer, StatServer) ask of the saved profile, which lives on the
// data floor above them (see ServiceSlot): the user ID, the numbers an event line carries and the
// event logger's debug proxy. The game's answers come from the profile store (DataProfileServices,
// data/); these bodies know of no profile.
#include "game/runtime/ServiceSlot.h"
#include <string>

namespace qf {

class ProfileServices {
public:
    virtual ~ProfileServices() = default;

    // The profile's numbers in every event line.
    struct EventColumns {
        int missionRecords = 0;  // entries of the challenge-mission record
        int diamonds = 0;
        int coins = 0;
    };

    // Whether the saved profile is loaded. Here: false.
    virtual bool IsLoaded();
    // The saved game-server user ID. Here: "".
    virtual std::string Uid();
    // Keeps and stores the user ID. Here: an error line; nothing is saved.
    virtual void SaveUid(const std::string& uid);
    // "host:port" of the HTTP proxy for the event logger's posts; "" for none. Here: "".
    virtual std::string DebugProxyAddress();
    // Here: zeros.
    virtual EventColumns Columns();

    static ProfileServices& Get() { return ServiceSlot<ProfileServices>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(ProfileServices* services) { ServiceSlot<ProfileServices>::Install(services); }
};

}  // namespace qf
