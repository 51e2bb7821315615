#pragma once
// The game's data layer (GameDataWorld) with the three server clients after it, in the game
// scene's order (GameServer, StatServer, AdServer), pointed at a server of the test's choosing
// through the server settings' override in the data directory. Completions of background posts
// run when the main-thread queue is drained: by Frame, or by WaitForPosts without game time.
// Between tests nothing stays behind: the destructor waits for every post and resets the
// clients' static state.
#include "game/services/AdServer.h"
#include "game/services/GameServer.h"
#include "game/services/StatServer.h"
#include "support/GameDataWorld.h"
#include <nlohmann/json.hpp>
#include <string>

namespace qf::test {

class OnlineWorld {
public:
    explicit OnlineWorld(const std::string& name = CurrentTestName());
    ~OnlineWorld();
    OnlineWorld(const OnlineWorld&) = delete;
    OnlineWorld& operator=(const OnlineWorld&) = delete;

    // Writes server.json in the data directory: baseUrl = `baseUrl`, plus `extra` keys.
    void PointAt(const std::string& baseUrl, const nlohmann::json& extra = nlohmann::json::object());

    void Launch() { data.Launch(); }
    void Restart() {
        WaitForPosts();
        data.Restart();
    }
    // One frame of game time, then the completions that have arrived.
    void Frame(float seconds = 1.0f / 60.0f);
    // Frames of 1/60 s up to `seconds` more of game time.
    void Play(float seconds);
    // Drains the main-thread queue (no game time passes) until no post is in flight; false when
    // a minute goes by first.
    bool WaitForPosts();

    GameServer& game() { return *GameServer::Instance; }
    StatServer& stat() { return *StatServer::Instance; }
    SaveManager& save() { return data.save(); }

    // Back to a process that has made no post: the clients' static fields.
    static void ResetClients();

    GameDataWorld data;
};

}  // namespace qf::test
