/*
 * Ties each ad setting's JSON key, column name and value together by one shared index, which
 * KeyIndex finds and ToJson walks in order.
 */
#include "server/AdConf.h"
#include <nlohmann/json.hpp>

namespace qf::server {

// Position is the only link: kKeys[2], kColumns[2] and values[2] are one setting, so both tables
// must be changed together.
const std::array<const char*, AdConf::kKeyCount> AdConf::kKeys = {"bannerAd", "screenAd", "arenaActiveLevel",
                                                                  "arenaTime", "aiRevive"};
const std::array<const char*, AdConf::kKeyCount> AdConf::kColumns = {"banner_ad", "screen_ad", "arena_active_level",
                                                                     "arena_time", "ai_revive"};

std::optional<size_t> AdConf::KeyIndex(const std::string& key) {
    for (size_t i = 0; i < kKeyCount; ++i)
        if (key == kKeys[i]) return i;
    return std::nullopt;
}

std::string AdConf::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kKeyCount; ++i)
        if (values[i]) object[kKeys[i]] = *values[i];
    return object.dump();
}

}  // namespace qf::server
