/*
 * Sends the app version to the ad-configuration endpoint and publishes the answer in static
 * members. Awake loads the settings that Start needs to build the address, and the reply comes
 * back through OnReply. Only a reply that parses completely replaces adConf.
 */
#include "game/services/AdServer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/GameVersion.h"
#include "game/services/ServerPost.h"
#include <nlohmann/json.hpp>

namespace qf {

QF_REGISTER_COMPONENT(AdServer);

namespace {
const ServerClientMessages kMessages{"AdServer", "AdConfig download url ::: ", "AdConfig download Timeout!!!",
                                     "AdConfig download failed!NetWorkException: "};
}  // namespace

void AdServer::Awake() { settings_ = ServerSettings::Load(); }

void AdServer::Start() {
    Version = kGameVersion;
    adUrl = settings_.Url(settings_.adPath);
    // Version has to be set before this, since the body carries it. The body is logged even if no
    // address is configured and nothing is sent.
    const std::string body = nlohmann::json{{"version", Version}}.dump();
    Log::Info("s:" + body);
    if (adUrl.empty()) {
        Log::Info("AdServer: the server settings name no server address; the online services are off");
        return;
    }
    ServerPost::Post(kMessages, TimeOut, {adUrl, body, settings_.caFile, ""},
                     [self = Ref<AdServer>(this)](const ServerTask& task) {
                         if (AdServer* server = self.get()) server->OnReply(task);
                     });
}

void AdServer::OnReply(const ServerTask& task) {
    if (!task.IsCompleted()) return;
    if (!task.dataStream) {
        Log::Warning("AdConfig download fail!");
        return;
    }
    Log::Info("AdConfig data:" + *task.dataStream);
    std::string why;
    std::optional<AdConf> reply = AdConf::FromReply(*task.dataStream, why);
    if (!reply) {
        Log::Error("AdServer: unusable reply (" + why + "); the ad configuration is unchanged");
        return;
    }
    // The new configuration replaces the old one whole: a key missing from this reply becomes none
    // and does not keep its earlier value.
    adConf = std::move(reply);
    Log::Info("adConf bannerAd:" + adConf->bannerAd.value_or(""));
    Log::Info("adConf screenAd:" + adConf->screenAd.value_or(""));
    // False for a missing or empty bannerAd, even though adConf has just been stored.
    adConfigGetAlready = adConf->bannerAd && !adConf->bannerAd->empty();
}

void AdServer::Reflect(FieldVisitor& v) {
    v.Field("Version", Version);
    v.Field("adUrl", adUrl);
    v.Field("adConfigGetAlready", adConfigGetAlready);
    if (!v.isReading()) {
        // TimeOut is atomic, so a plain copy is shown.
        bool timedOut = TimeOut;
        v.Field("TimeOut", timedOut);
    }
    v.Field("adConf", adConf);
}

}  // namespace qf
