/*
 * Turns a stage's placement text into target objects and writes such objects back out as text.
 * Loading clears the parent, cuts the text into records and fields, checks the numbers, clones a
 * template, then gives the last field to the motion component and after it to the track reader.
 * Saving walks the parent's children and writes the same fields in the same order, so a change to
 * the layout has to be made in both directions. A bad record is dropped on its own and the loop
 * goes on with the next.
 */
#include "game/targets/TargetPlacement.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/TargetTemplates.h"
#include "game/stage/FloatText.h"
#include "game/stage/StageLimits.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TrackText.h"
#include "game/targets/TrueTrack.h"
#include <cmath>

namespace qf {
namespace {

constexpr size_t kFieldCount = 11;

// Yields at least one piece, and neighbouring separators give empty ones: "a__b" cut at '_'
// becomes "a", "" and "b". The pieces are views into `text`, so its characters must outlive them.
void Split(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void ReportRecord(size_t index, std::string_view record, const std::string& what) {
    Log::Error("placement record " + std::to_string(index + 1) + " \"" + std::string(record) + "\": " + what);
}

struct Values {
    Vector3 position, scale;
    int32_t score = 0, link = 0;
};

// Needs at least ten fields, which the caller checks. In "Target_7_0_0_30_1_1_1_10_0_...", f[2] to
// f[4] are the position 0, 0, 30, f[5] to f[7] the scale, f[8] the score 10 and f[9] the link 0.
// Messages count from one, so f[2] is called field 3. `v` is written only after the last check, so
// a failure leaves it alone.
bool ParseValues(const std::vector<std::string_view>& f, Values& v, std::string& error) {
    float numbers[6];
    for (int i = 0; i < 6; ++i) {
        auto n = FloatText::ParseFloat(f[2 + i]);
        if (!n) {
            error = "field " + std::to_string(3 + i) + " \"" + std::string(f[2 + i]) + "\" is not a number";
            return false;
        }
        // NaN fails both comparisons, so it is refused with the infinities.
        const float limit = i < 3 ? StageLimits::kMaxCoordinate : StageLimits::kMaxScale;
        if (!(std::fabs(*n) <= limit)) {
            error = std::string(i < 3 ? "position" : "scale") + " field " + std::to_string(3 + i) + " \"" +
                    std::string(f[2 + i]) + "\" is not within " + FloatText::Format(limit) + " of 0";
            return false;
        }
        numbers[i] = *n;
    }
    auto score = FloatText::ParseInt(f[8]);
    auto link = FloatText::ParseInt(f[9]);
    // When both fail to parse, the score is the one named, because the label and the quoted text
    // are both chosen by whether `score` holds a value.
    if (!score || !link) {
        error = std::string(score ? "link number" : "score") + " \"" + std::string(score ? f[9] : f[8]) +
                "\" is not an integer";
        return false;
    }
    if (*score < -StageLimits::kMaxScore || *score > StageLimits::kMaxScore) {
        error = "score " + std::to_string(*score) + " is not within " + std::to_string(StageLimits::kMaxScore) + " of 0";
        return false;
    }
    v.position = Vector3(numbers[0], numbers[1], numbers[2]);
    v.scale = Vector3(numbers[3], numbers[4], numbers[5]);
    v.score = *score;
    v.link = *link;
    return true;
}

}  // namespace

void TargetPlacement::DataToTargets(std::string_view str, Transform* targetParent,
                                    const std::vector<Ref<GameObject>>& templates, int* targetRange) {
    if (!targetParent) {
        Log::Error("DataToTargets: no target parent");
        return;
    }
    // Clearing comes before the test for an empty string, so loading a stage without targets still
    // removes the previous ones.
    DataManager::ClearChild(targetParent->gameObject());
    if (str.empty()) return;  // a stage without targets
    std::vector<std::string_view> records, fields;
    Split(str, ',', records);
    // The cap is applied before records are checked, so a record that is rejected later still uses
    // up one of the places.
    if (records.size() > StageLimits::kMaxTargets) {
        Log::Error("the placement string holds " + std::to_string(records.size()) + " records; only the first " +
                   std::to_string(StageLimits::kMaxTargets) + " targets are placed");
        records.resize(StageLimits::kMaxTargets);
    }
    for (size_t r = 0; r < records.size(); ++r) {
        const std::string_view record = records[r];
        Split(record, '_', fields);
        if (fields.size() < kFieldCount) {
            ReportRecord(r, record, "has " + std::to_string(fields.size()) + " fields, 11 expected");
            continue;
        }
        Values values;
        std::string error;
        if (!ParseValues(fields, values, error)) {
            ReportRecord(r, record, error);
            continue;
        }
        const std::string name =
            std::string(fields[0]) + "_" + TargetTemplates::DeleteNameNumber(std::string(fields[1]));
        GameObject* original = TargetTemplates::Find(templates, name);
        if (!original) continue;

        GameObject* target = Instantiate(original, targetParent, true);
        if (!target) continue;
        target->SetName(name);
        target->transform()->SetLocalPosition(values.position);
        target->transform()->SetLocalScale(values.scale);
        if (auto* prefab = target->GetComponent<TargetPrefab>()) {
            prefab->Score = values.score;
            prefab->AnimationNumber = values.link;
        }
        if (auto* motion = target->GetComponent<TargetAnimation>()) {
            // The clone already hangs below the parent at this point, so a rejected program has to
            // take it away again, or a target with default motion would stay in the stage.
            if (!motion->ReadProgram(fields[10], error)) {
                ReportRecord(r, record, "motion program: " + error);
                DestroyImmediate(target);
                continue;
            }
        }
        TrueTrack* track = target->GetComponentInChildren<TrueTrack>();
        LineRenderer* line = target->GetComponentInChildren<LineRenderer>();
        // The same field is read a second time, now for the track items. Both components are
        // needed, since the speed and mode go to the track and the points to the line.
        if (track && line && !TrackText::Read(fields[10], *track, *line, error)) {
            ReportRecord(r, record, "track: " + error);
            DestroyImmediate(target);
            continue;
        }
        // Reached only by targets that passed every check, so a rejected record cannot deepen the
        // range. With a range of 20, a target at z 30.7 raises it to 30.
        if (targetRange && values.position.z > static_cast<float>(*targetRange))
            *targetRange = static_cast<int>(std::trunc(values.position.z));
    }
}

std::string TargetPlacement::TargetsToData(Transform* targetParent) {
    std::string out;
    if (!targetParent || !targetParent->gameObject()->activeInHierarchy()) return out;
    for (Transform* child : targetParent->children()) {
        GameObject* target = child->gameObject();
        // Targets cleared by a load stay children until the frame ends, so without the destroying
        // test a save in the same frame could write them again.
        if (!target->activeSelf() || target->isDestroying()) continue;
        // Testing `out` instead of the child's index avoids a leading comma when the first
        // children are skipped.
        if (!out.empty()) out += ',';
        out += TargetTemplates::DeleteNameNumber(target->name());
        // Position and scale are taken before AnimationStop below, which puts the target back to
        // its starting pose.
        const Vector3 p = child->localPosition();
        const Vector3 s = child->localScale();
        for (float f : {p.x, p.y, p.z, s.x, s.y, s.z}) {
            out += '_';
            FloatText::Append(out, f);
        }
        // Without a TargetPrefab both numbers are written as 0, so that the record keeps its
        // eleven fields.
        auto* prefab = target->GetComponent<TargetPrefab>();
        out += '_';
        FloatText::Append(out, prefab ? prefab->Score : 0);
        out += '_';
        FloatText::Append(out, prefab ? prefab->AnimationNumber : 0);
        out += '_';
        if (auto* motion = target->GetComponent<TargetAnimation>()) {
            motion->AnimationStop();
            out += motion->TargetAnimationToStrData();
        } else {
            TargetAnimation still;  // a target without a motion component stands still
            out += still.TargetAnimationToStrData();
        }
        const TrueTrack* track = target->GetComponentInChildren<TrueTrack>();
        const LineRenderer* line = target->GetComponentInChildren<LineRenderer>();
        // The appended text starts with a blank, so the track items continue the eleventh field
        // instead of opening a new one.
        if (track && line) TrackText::Append(out, *track, *line);
    }
    return out;
}

}  // namespace qf
