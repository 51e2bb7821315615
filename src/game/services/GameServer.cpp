/*
 * Logs the player in or registers a new one, and passes the result to the profile and the event
 * log. Start chooses between Login and Reg by whether the profile holds a user ID; both post
 * through Send, and the callback leads to OnReply. A usable reply replaces gameModel, and its act
 * then decides what follows. registering_ links Reg, Send and the callback, so a second
 * registration is refused while one is pending.
 */
#include "game/services/GameServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/services/LoggedId.h"
#include "game/services/ProfileServices.h"
#include "game/services/ServerPost.h"
#include "game/services/StatServer.h"
#include <nlohmann/json.hpp>

namespace qf {

QF_REGISTER_COMPONENT(GameServer);

namespace {
const ServerClientMessages kMessages{"GameServer", "GameServer url ::: ", "GameServer download Timeout!!!",
                                     "GameServer download failed!NetWorkException: "};
}  // namespace

void GameServer::Awake() {
    Instance = this;
    settings_ = ServerSettings::Load();
}

void GameServer::Start() {
    gameUrl = settings_.Url(settings_.gamePath);
    ProfileServices& profile = ProfileServices::Get();
    // Without a loaded profile an empty user ID proves nothing, and going on could register a
    // player who already has an account.
    if (!profile.IsLoaded()) {
        Log::Error("GameServer: the saved profile is not loaded before the first frame; no login");
        return;
    }
    if (!profile.Uid().empty()) Login();
    else Reg();
}

void GameServer::Login() {
    // The ordered type keeps act ahead of uid in the text that is sent.
    nlohmann::ordered_json body;
    body["act"] = 2;
    body["uid"] = ProfileServices::Get().Uid();
    Send(body.dump(), false);
}

void GameServer::Reg() {
    if (registering_) {
        Log::Info("GameServer: a registration is already under way");
        return;
    }
    if (!ProfileServices::Get().Uid().empty()) {
        Log::Warning("GameServer: the profile already holds a user ID; no new registration");
        return;
    }
    Send(R"({"act":1})", true);
}

void GameServer::Send(std::string body, bool registration) {
    const std::string url = settings_.Url(settings_.gamePath);
    if (url.empty()) {
        // Login and Reg can be called again by name, so the notice is limited to the first
        // attempt.
        if (!offReported_)
            Log::Info("GameServer: the server settings name no server address; the online services are off");
        offReported_ = true;
        return;
    }
    // Set only after the address check: with no request there is no callback to clear it, and Reg
    // would be refused from then on.
    if (registration) registering_ = true;
    ServerPost::Post(kMessages, TimeOut, {url, std::move(body), settings_.caFile, ""},
                     [self = Ref<GameServer>(this), registration](const ServerTask& task) {
                         GameServer* server = self.get();
                         if (!server) return;
                         // Cleared before the reply is looked at, so a failed or unusable
                         // registration doesn't block a later Reg.
                         if (registration) server->registering_ = false;
                         server->OnReply(task);
                     });
}

void GameServer::OnReply(const ServerTask& task) {
    if (!task.IsCompleted() || !task.dataStream) return;
    std::string why;
    std::optional<GameModel> reply = GameModel::FromReply(*task.dataStream, why);
    if (!reply) {
        Log::Error("GameServer: unusable reply (" + why + "); ignored");
        return;
    }
    // Stored before StatServer is called, so the new sync token is already in place by then.
    gameModel = std::move(reply);
    if (gameModel->act == 0) {
        GetAlready = false;
        return;
    }
    // An act other than 0, 1 or 2 also gets here; it sets the flag and triggers nothing else.
    GetAlready = true;
    if (gameModel->act == 2) {
        if (StatServer* stat = StatServer::Instance.get()) stat->GameLogin();
    } else if (gameModel->act == 1) {
        const std::string uid = gameModel->uid;
        // Saved before GameReg runs, so the profile already holds the new ID when the registration
        // is recorded.
        ProfileServices::Get().SaveUid(uid);
        Log::Info("uid:" + LoggedId(uid));
        if (StatServer* stat = StatServer::Instance.get()) stat->GameReg();
        Log::Error("(新)请求广告：uid" + LoggedId(uid));
    }
}

void GameServer::Reflect(FieldVisitor& v) {
    v.Field("gameUrl", gameUrl);
    v.Field("GetAlready", GetAlready);
    if (!v.isReading()) {
        // Copied out of the atomic for display; reading never changes TimeOut.
        bool timedOut = TimeOut;
        v.Field("TimeOut", timedOut);
    }
    v.Field("gameModel", gameModel);
    v.Method("Login", this, &GameServer::Login);
    v.Method("Reg", this, &GameServer::Reg);
}

}  // namespace qf
