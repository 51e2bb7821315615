/*
 * Turns the text of a reply into an AdConf, with Reflect as the one list of keys that are read.
 */
#include "game/services/AdConf.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include <nlohmann/json.hpp>

namespace qf {

void AdConf::Reflect(FieldVisitor& v) {
    v.Field("bannerAd", bannerAd);
    v.Field("screenAd", screenAd);
    v.Field("arenaActiveLevel", arenaActiveLevel);
    v.Field("arenaTime", arenaTime);
    v.Field("aiRevive", aiRevive);
}

std::optional<AdConf> AdConf::FromReply(const std::string& text, std::string& why) {
    Json json;
    if (!JsonFile::Parse(text, "body", json, why)) return std::nullopt;
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Filled as a local value, so one key of the wrong type rejects the whole reply instead of
    // returning a half-read configuration; why carries only the first error.
    AdConf conf;
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(json, ctx);
    conf.Reflect(reader);
    if (!reader.ok()) {
        why = reader.errors().front();
        return std::nullopt;
    }
    return conf;
}

}  // namespace qf
