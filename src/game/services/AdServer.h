#pragma once
// The ad configuration of this app version, asked for once on the first frame and kept in
// `adConf`; `adConfigGetAlready` tells whether it holds a banner setting. A failed request or an
// unusable reply (AdConf::FromReply: an error line) leaves the previous configuration. No retry.
//
// The endpoint is the server settings' adPath (ServerSettings).
#include "engine/core/Component.h"
#include "game/services/AdConf.h"
#include "game/services/ServerSettings.h"
#include <atomic>
#include <optional>
#include <string>

namespace qf {

struct ServerTask;

class AdServer : public Component {
    QF_COMPONENT(AdServer)
public:
    std::string Version = "1.0.0";  // the app's version once the request is made

    static inline std::string adUrl;                  // set on the first frame
    static inline bool adConfigGetAlready = false;    // the last reply had a non-empty bannerAd
    static inline std::atomic<bool> TimeOut = false;  // a request of this client timed out
    static inline std::optional<AdConf> adConf;       // the last usable reply

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnReply(const ServerTask& task);

    ServerSettings settings_;
};

}  // namespace qf
