#pragma once
// The ad configuration of one app version, as the ad-configuration endpoint replies it. Every
// property is a string; a key absent from the reply (or null) stays none.
#include <optional>
#include <string>

namespace qf {

class FieldVisitor;

struct AdConf {
    std::optional<std::string> bannerAd;  // banner setting; a non-empty value marks the configuration received
    std::optional<std::string> screenAd;  // full-screen ad setting
    std::optional<std::string> arenaActiveLevel;
    std::optional<std::string> arenaTime;
    std::optional<std::string> aiRevive;

    // The reply in `text`, or nothing (with `why` set) when it is not a JSON object or one of the
    // five keys is neither a string nor null. Other keys are ignored.
    static std::optional<AdConf> FromReply(const std::string& text, std::string& why);

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
