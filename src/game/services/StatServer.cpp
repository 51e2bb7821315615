/*
 * Turns game events into log lines and posts them without waiting for the result. Awake loads the
 * settings that Start and Send use; Start reports the launch and Update drives the heartbeat. The
 * other events pass through SendForUser, which insists on a user ID, and they all meet in Send,
 * which checks the fields, builds the line and hands it to ServerPost. The time-out flag is
 * static, so it outlives any one component that has a post under way.
 */
#include "game/services/StatServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameVersion.h"
#include "game/services/GameServer.h"
#include "game/services/ProfileServices.h"
#include "game/services/ServerPost.h"
#include "game/services/StatLine.h"
#include <nlohmann/json.hpp>

namespace qf {

QF_REGISTER_COMPONENT(StatServer);

namespace {
const ServerClientMessages kMessages{"StatServer", "StatServer url ::: ", "StatServer download Timeout!!!",
                                     "StatServer download failed!NetWorkException: "};
}  // namespace

void StatServer::Awake() {
    Instance = this;
    settings_ = ServerSettings::Load();
}

void StatServer::Start() {
    url = settings_.Url(settings_.logPath);
    GameStart();
}

void StatServer::Update() {
    const float dt = Time::deltaTime();
    // This delay runs down once and then stays at or below zero. heartBeatTimer starts at 0, so
    // with the default values and frames of 0.5 s the fourth frame sends the first heartbeat and
    // the next follows 20 frames later.
    heartBeatStartTime -= dt;
    if (heartBeatStartTime > 0) return;
    heartBeatTimer -= dt;
    if (heartBeatTimer <= 0) {
        // Set afresh, not added to: the overshoot of a long frame is not carried over, and one
        // frame sends at most one heartbeat.
        heartBeatTimer = heartBeatRateTime;
        GameSync();
    }
}

void StatServer::GameStart() {
    if (!ProfileServices::Get().IsLoaded()) {
        Log::Error("StatServer: the saved profile is not loaded before the first frame; \"Start\" is not sent");
        return;
    }
    // Sent directly, because SendForUser would drop it while there is no user ID.
    Send("Start", ProfileServices::Get().Uid(), {});
}

void StatServer::GameSync() {
    const GameServer* game = GameServer::Instance.get();
    // Without a game server, its model or a sync token this beat is skipped; the timer has already
    // been reset, so the next try comes a full interval later.
    if (!game || !game->gameModel || game->gameModel->sync.empty()) return;
    Send("Sync", ProfileServices::Get().Uid(), {game->gameModel->sync});
}

void StatServer::GameReg() { SendForUser("Reg"); }
void StatServer::GameLogin() { SendForUser("Login"); }
void StatServer::AdVideo() { SendForUser("AdVideo"); }
void StatServer::AdVideoSucc(const std::string& source) { SendForUser("AdVideoSucc", {source}); }
void StatServer::BeginGame(int section) { SendForUser("BeginGame", {std::to_string(section)}); }

void StatServer::EndGame(int section, int score, int costTime) {
    // The views point into temporary strings that live until this statement ends. That is enough,
    // since Send copies them into the line before it returns.
    SendForUser("EndGame", {std::to_string(section), std::to_string(score), std::to_string(costTime)});
}

void StatServer::BuyEquip(int equipId) { SendForUser("BuyEquip", {std::to_string(equipId)}); }
void StatServer::AdButton(const std::string& type) { SendForUser("AdButton", {type}); }

void StatServer::SendForUser(std::string_view name, std::initializer_list<std::string_view> extensions) {
    const std::string uid = ProfileServices::Get().Uid();
    if (uid.empty()) {
        // The event itself is dropped, not sent after registration; without a GameServer nothing
        // else happens.
        if (GameServer* game = GameServer::Instance.get()) game->Reg();
        return;
    }
    Send(name, uid, extensions);
}

void StatServer::Send(std::string_view name, const std::string& uid,
                      std::initializer_list<std::string_view> extensions) {
    std::string why;
    bool fits = StatLine::FieldFits(uid, why);
    // The && stops checking at the first field that does not fit, so `why` keeps that field's
    // reason.
    for (std::string_view extension : extensions) fits = fits && StatLine::FieldFits(extension, why);
    if (!fits) {
        Log::Error("StatServer: a field of the \"" + std::string(name) + "\" line holds " + why + "; not sent");
        return;
    }
    const std::string logUrl = settings_.Url(settings_.logPath);
    if (logUrl.empty()) {
        // Every event comes through here, so the notice is given once per component and later
        // events end silently.
        if (!offReported_)
            Log::Info("StatServer: the server settings name no server address; the online services are off");
        offReported_ = true;
        return;
    }
    const std::string line = StatLine::Make(name, kGameVersion, uid, ProfileServices::Get().Columns(), extensions);
    // dump() escapes quotes and backslashes in the line, so the body stays valid JSON.
    ServerRequest request{logUrl, nlohmann::json{{"log", line}}.dump(), settings_.caFile,
                          ProfileServices::Get().DebugProxyAddress()};
    ServerPost::Post(kMessages, TimeOut, std::move(request),
                     [self = Ref<StatServer>(this)](const ServerTask& task) {
                         if (!self) return;
                         // Covers faulted posts as well as unanswered ones, since neither has a
                         // body; the content of a reply is not looked at.
                         if (task.IsCompleted() && !task.dataStream) Log::Warning("StatServer download fail!");
                     });
}

void StatServer::Reflect(FieldVisitor& v) {
    v.Field("heartBeatStartTime", heartBeatStartTime);
    v.Field("heartBeatRateTime", heartBeatRateTime);
    v.Field("heartBeatTimer", heartBeatTimer);
    v.Field("url", url);
    // The atomic is copied into a plain bool for the visitor, and only when writing, so loading
    // data cannot change the flag.
    if (!v.isReading()) {
        bool timedOut = TimeOut;
        v.Field("TimeOut", timedOut);
    }
    v.Method("GameStart", this, &StatServer::GameStart);
    v.Method("GameSync", this, &StatServer::GameSync);
    v.Method("GameReg", this, &StatServer::GameReg);
    v.Method("GameLogin", this, &StatServer::GameLogin);
    v.Method("AdVideo", this, &StatServer::AdVideo);
    v.Method("AdVideoSucc", this, &StatServer::AdVideoSucc);
    v.Method("BeginGame", this, &StatServer::BeginGame);
    v.Method("EndGame", this, &StatServer::EndGame);
    v.Method("BuyEquip", this, &StatServer::BuyEquip);
    v.Method("AdButton", this, &StatServer::AdButton);
}

}  // namespace qf
