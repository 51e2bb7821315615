#include "server/AccountEndpoint.h"
#include "server/ApiRequest.h"
#include "server/RandomToken.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"
#include "server/Store.h"

namespace qf::server {
namespace {

// The reply kinds the game knows: 1 a user ID assigned, 2 a login confirmed.
constexpr int64_t kActRegister = 1;
constexpr int64_t kActLogin = 2;
// User IDs are at most this long in a request; ours have 32 characters.
constexpr size_t kMaxUidLength = 64;
// 128 random bits collide practically never; a few tries only guard against a broken source.
constexpr int kRegisterTries = 4;

ApiReply AccountReply(int64_t act, const std::string& uid, const std::string& sync) {
    return ApiReply::Ok(nlohmann::ordered_json{{"act", act}, {"uid", uid}, {"sync", sync}}.dump());
}

}  // namespace

ApiReply AccountEndpoint::Handle(const std::string& body) {
    ApiReply error;
    const auto request = ApiRequest::Parse(body, error);
    if (!request) return error;
    const auto act = request->Integer("act", error);
    if (!act) return error;
    if (*act == kActRegister) return Register();
    if (*act == kActLogin) {
        const auto uid = request->String("uid", kMaxUidLength, error);
        if (!uid) return error;
        return Login(*uid);
    }
    return ApiReply::Error(400, "unknown_act",
                           "\"act\" must be 1 (register) or 2 (log in), not " + std::to_string(*act));
}

ApiReply AccountEndpoint::Register() {
    for (int attempt = 0; attempt < kRegisterTries; ++attempt) {
        const std::string uid = RandomToken::Make();
        const std::string sync = RandomToken::Make();
        if (store_.Register(uid, sync, ServerClock::NowMs())) return AccountReply(kActRegister, uid, sync);
    }
    return ApiReply::Error(500, "internal_error", "no unused user ID could be drawn");
}

ApiReply AccountEndpoint::Login(const std::string& uid) {
    const std::string sync = RandomToken::Make();
    if (store_.Login(uid, sync, ServerClock::NowMs())) return AccountReply(kActLogin, uid, sync);
    // A user ID this store never gave out (another server's, or a store started afresh): the
    // game gets a new one, as on its first launch, instead of staying without an account.
    ServerLog::Info("login with an unknown user ID; assigning a new one");
    return Register();
}

}  // namespace qf::server
