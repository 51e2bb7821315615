/*
 * Parses an account reply and accepts it only if its fields can be used later as they are. The
 * checks run from the JSON form, through the key types, to the content of each field, and the
 * first one that fails fills why and ends the parse.
 */
#include "game/services/GameModel.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "game/services/StatLine.h"
#include <nlohmann/json.hpp>

namespace qf {

void GameModel::Reflect(FieldVisitor& v) {
    v.Field("act", act);
    v.Field("uid", uid);
    v.Field("sync", sync);
}

std::optional<GameModel> GameModel::FromReply(const std::string& text, std::string& why) {
    Json json;
    if (!JsonFile::Parse(text, "body", json, why)) return std::nullopt;
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    GameModel model;
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(json, ctx);
    model.Reflect(reader);
    if (!reader.ok()) {
        why = reader.errors().front();
        return std::nullopt;
    }
    std::string fault;
    // FieldFits describes the problem in fault, which becomes part of the reason given to the
    // caller.
    if (!StatLine::FieldFits(model.uid, fault)) {
        why = "the uid holds " + fault;
        return std::nullopt;
    }
    if (!StatLine::FieldFits(model.sync, fault)) {
        why = "the sync token holds " + fault;
        return std::nullopt;
    }
    // Act 1 makes GameServer save the uid to the profile, so an empty one must not get through.
    // Other acts are accepted with an empty uid.
    if (model.act == 1 && model.uid.empty()) {
        why = "act 1 without a uid";
        return std::nullopt;
    }
    return model;
}

}  // namespace qf
