// quiverfall-stage-writer: writes stage files through the game's own writers, so that a designed
// stage is byte for byte what the stage editor would save.
//
//     quiverfall-stage-writer <design.json> <stage folder>
//
// design.json holds {"stages": [stage, ...]}; a stage is an object of StageData's fields (StageID,
// StageType, ..., TimeLimit) with "targets": [target, ...]; a target is
//     {"name": "Target_7", "position": [x, y, z], "scale": [x, y, z], "Score": 10, "link": 0,
//      "motion": {TargetAnimation's fields}, "track": {TrueTrack's fields, "points": [[x, y, z], ...]}}
// with "scale", "Score", "link", "motion" and "track" optional. Each target is built as a scene
// object the way the editor's scene holds it; the placement string is TargetPlacement's, the line
// WriteStageLine's, the file WriteStageDataFile's. Every line is read back with ParseStageLine
// before it is written. Exit code 0 when every stage was written; 1 with an error line otherwise.
#include "engine/assets/ResourcesFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/stage/StageData.h"
#include "game/stage/StageDataFolder.h"
#include "game/stage/StageLine.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPlacement.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TrueTrack.h"
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace qf {
namespace {

class PlainContext final : public ResourcesFieldContext {
public:
    Json WriteObjectRef(const Object*) override { return nullptr; }
    Object* ReadObjectRef(const Json&, std::string& error) override {
        error = "references are not part of a stage design";
        return nullptr;
    }
};

// Reads the keys of `source` into `target`'s fields; false with `error` naming the first fault.
template <class T>
bool ReadFields(const Json& source, T& target, const std::string& where, std::string& error) {
    if (!source.is_object()) {
        error = where + ": an object is wanted";
        return false;
    }
    PlainContext ctx;
    FieldVisitor v = FieldVisitor::Reader(source, ctx, where);
    target.Reflect(v);
    v.FinishRead();
    if (!v.ok()) {
        error = v.errors().front();
        return false;
    }
    return true;
}

bool ReadVector(const Json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) return false;
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return true;
}

bool PlaceTarget(Scene& scene, Transform* parent, const Json& t, const std::string& where, std::string& error) {
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
        error = where + ": a target needs a \"name\"";
        return false;
    }
    GameObject* target = scene.CreateGameObject(t["name"].get<std::string>(), parent);
    Vector3 position(0), scale(1);
    if (!ReadVector(t.value("position", Json()), position) ||
        (t.contains("scale") && !ReadVector(t["scale"], scale))) {
        error = where + ": \"position\" and \"scale\" are three numbers";
        return false;
    }
    target->transform()->SetLocalPosition(position);
    target->transform()->SetLocalScale(scale);
    auto* prefab = target->AddComponent<TargetPrefab>();
    prefab->Score = t.contains("Score") && t["Score"].is_number_integer() ? t["Score"].get<int32_t>() : 0;
    prefab->AnimationNumber = t.contains("link") && t["link"].is_number_integer() ? t["link"].get<int32_t>() : 0;
    auto* motion = target->AddComponent<TargetAnimation>();
    if (t.contains("motion") && !ReadFields(t["motion"], *motion, where + " motion", error)) return false;
    if (t.contains("track")) {
        Json fields = t["track"];
        Json points = fields.value("points", Json::array());
        if (fields.is_object()) fields.erase("points");
        auto* track = target->AddComponent<TrueTrack>();
        if (!ReadFields(fields, *track, where + " track", error)) return false;
        auto* line = scene.CreateGameObject("Line", target->transform())->AddComponent<LineRenderer>();
        for (const Json& p : points) {
            Vector3 point;
            if (!ReadVector(p, point)) {
                error = where + ": a track point is three numbers";
                return false;
            }
            line->positions.push_back(point);
        }
    }
    return true;
}

bool WriteStage(const Json& design, const std::string& folder, std::string& error) {
    if (!design.is_object()) {
        error = "a stage is an object";
        return false;
    }
    Json header = design;
    const Json targets = header.value("targets", Json::array());
    header.erase("targets");
    StageData stage;
    if (!ReadFields(header, stage, "stage", error)) return false;
    const std::string where = "stage " + std::to_string(stage.StageID);
    Scene scene("stage design", false);
    GameObject* parent = scene.CreateGameObject("Target");
    for (size_t i = 0; i < targets.size(); ++i)
        if (!PlaceTarget(scene, parent->transform(), targets[i], where + " target " + std::to_string(i + 1), error))
            return false;
    stage.TargetContect = TargetPlacement::TargetsToData(parent->transform());
    const std::string line = WriteStageLine(stage);
    std::string parseError, warning;
    const std::vector<Vector3> noCoins;
    if (!ParseStageLine(line, noCoins, parseError, warning)) {
        error = where + ": the line written does not read back: " + parseError;
        return false;
    }
    return WriteStageDataFile(folder, std::to_string(stage.StageID), line, error);
}

int Run(int argc, char** argv) {
    // The motion writer logs every program it writes; the tool's own errors go to stderr below.
    Log::SetConsoleEnabled(false);
    if (argc != 3) {
        std::cerr << "usage: quiverfall-stage-writer <design.json> <stage folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const Json design = Json::parse(in, nullptr, false);
    if (design.is_discarded() || !design.is_object() || !design.contains("stages") || !design["stages"].is_array()) {
        std::cerr << argv[1] << ": not a stage design (an object with a \"stages\" list)\n";
        return 1;
    }
    for (const Json& stage : design["stages"]) {
        std::string error;
        if (!WriteStage(stage, argv[2], error)) {
            std::cerr << argv[1] << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace qf

int main(int argc, char** argv) { return qf::Run(argc, argv); }
