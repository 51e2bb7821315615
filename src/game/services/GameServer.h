#pragma once
// The player's account on the game server. On its first frame it logs in with the saved user ID,
// or, without one, asks the server for a new user ID (registration). A reply that assigns a user
// ID saves it in the profile; every reply's sync token is what the event log's heartbeat echoes
// (gameModel). Replies are checked (GameModel::FromReply): an unusable one is an error line and
// changes nothing. One registration is in flight at a time; no request is retried.
//
// The endpoint is the server settings' gamePath (ServerSettings).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/GameModel.h"
#include "game/services/ServerSettings.h"
#include <atomic>
#include <optional>
#include <string>

namespace qf {

struct ServerTask;

class GameServer : public Component {
    QF_COMPONENT(GameServer)
public:
    static inline Ref<GameServer> Instance;
    static inline std::string gameUrl;            // set on the first frame
    static inline bool GetAlready = false;        // the last reply had a non-zero act
    static inline std::atomic<bool> TimeOut = false;  // a request of this client timed out

    std::optional<GameModel> gameModel;  // the last usable reply

    // Posts {"act":2,"uid":<saved user ID>}.
    void Login();
    // Posts {"act":1}: asks for a new user ID. Nothing is sent while a registration is under way
    // or when the profile already holds a user ID.
    void Reg();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Send(std::string body, bool registration);
    void OnReply(const ServerTask& task);

    ServerSettings settings_;
    bool offReported_ = false;  // the settings name no server; said once
    bool registering_ = false;
};

}  // namespace qf
