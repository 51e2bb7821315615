/*
 * Drives the three server clients from a test, keeping game time apart from network time. Frame
 * and Play advance the game and then run completed posts, while WaitForPosts runs completions
 * alone. The clients' static fields are cleared at both ends of a world's life.
 */
#include "OnlineWorld.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/DataDirectory.h"
#include "game/services/ServerPost.h"
#include "support/WaitFor.h"
#include <fstream>

namespace qf::test {

OnlineWorld::OnlineWorld(const std::string& name) : data(name) {
    ResetClients();
    DataDirectory::Set(data.directory());
    data.populate = [](Scene& scene) {
        scene.CreateGameObject("GameServer")->AddComponent<GameServer>();
        scene.CreateGameObject("StatServer")->AddComponent<StatServer>();
        scene.CreateGameObject("AdServer")->AddComponent<AdServer>();
    };
}

OnlineWorld::~OnlineWorld() {
    // Waits while the clients still exist, so completions do not run after Quit.
    WaitForPosts();
    data.Quit();
    ResetClients();
    DataDirectory::Reset();
}

void OnlineWorld::PointAt(const std::string& baseUrl, const nlohmann::json& extra) {
    nlohmann::json settings = extra;
    settings["baseUrl"] = baseUrl;
    std::ofstream(DataDirectory::File("server.json")) << settings.dump(2);
}

void OnlineWorld::Frame(float seconds) {
    data.Frame(seconds);
    MainThreadQueue::Main().Drain();
}

void OnlineWorld::Play(float seconds) {
    // Rounds to the nearest frame: 0.4 s gives 24.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
}

bool OnlineWorld::WaitForPosts() {
    return WaitFor([] {
        // Draining inside the condition also covers posts that a completion starts.
        MainThreadQueue::Main().Drain();
        return ServerPost::InFlight() == 0;
    });
}

void OnlineWorld::ResetClients() {
    GameServer::gameUrl.clear();
    GameServer::GetAlready = false;
    GameServer::TimeOut = false;
    StatServer::TimeOut = false;
    AdServer::adUrl.clear();
    AdServer::adConfigGetAlready = false;
    AdServer::TimeOut = false;
    AdServer::adConf.reset();
}

}  // namespace qf::test
