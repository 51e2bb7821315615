#pragma once
// The event log: one comma-separated line per game event (StatLine), posted as {"log":"<line>"}.
// "Start" is sent on the first frame, with or without a user ID; every other event but the
// heartbeat needs the saved user ID and, without one, asks GameServer to register instead of
// sending. The heartbeat ("Sync" with the game server's last sync token) starts about 2 s of game
// time after the start and repeats every 10 s, and only once the game server has given a token.
// Lost events are not queued or retried. Posts go through the profile's debug proxy when it has
// one (SaveManager::debugProxyAddress).
//
// The endpoint is the server settings' logPath (ServerSettings).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/ServerSettings.h"
#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qf {

struct ServerTask;

class StatServer : public Component {
    QF_COMPONENT(StatServer)
public:
    static inline Ref<StatServer> Instance;
    static inline std::atomic<bool> TimeOut = false;  // a request of this client timed out

    float heartBeatStartTime = 2;  // seconds before the first heartbeat
    float heartBeatRateTime = 10;  // seconds between heartbeats
    float heartBeatTimer = 0;
    std::string url;  // the endpoint, for reading; posts use the server settings

    void GameStart();
    void GameSync();
    void GameReg();
    void GameLogin();
    void AdVideo();
    void AdVideoSucc(const std::string& source);
    void BeginGame(int section);
    void EndGame(int section, int score, int costTime);
    void BuyEquip(int equipId);
    void AdButton(const std::string& type);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Sends the event when the profile holds a user ID; otherwise asks GameServer to register.
    void SendForUser(std::string_view name, std::initializer_list<std::string_view> extensions = {});
    void Send(std::string_view name, const std::string& uid, std::initializer_list<std::string_view> extensions);

    ServerSettings settings_;
    bool offReported_ = false;  // the settings name no server; said once
};

}  // namespace qf
