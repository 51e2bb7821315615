#pragma once
// The placement string of a stage: one record per target, records joined by ",", each record
// eleven fields joined by "_":
//
//     Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0] [IsLoop:False] ...
//     name (two words) | local position x y z | local scale x y z | Score | link number | motion program
//
// A drawn track (a template with a TrueTrack and a line) adds its speed, mode and points to its
// record's program text (TrackText), so stage files keep their tracks.
//
// The data owner's DataToTargets / TargetsToData come here (through DataServices) with its target
// parent and template list; names and templates are looked up as TargetTemplates does.
#include "engine/core/Object.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class GameObject;
class Transform;

class TargetPlacement {
public:
    // Replaces the targets below `targetParent` (the old ones go at the end of the frame) with
    // those of `str`, made from `templates`. Raises `*targetRange` (when given) to the deepest
    // target's depth, fraction dropped; never lowers it. A record that names no template, is
    // short of fields, holds a bad number or a malformed motion program is reported with an
    // error line and skipped; the other records are placed. An empty string places nothing.
    static void DataToTargets(std::string_view str, Transform* targetParent,
                              const std::vector<Ref<GameObject>>& templates, int* targetRange);
    // The placement string of the active direct children of `targetParent`. Stops their motion
    // (back to the starting pose) after reading where they stand.
    static std::string TargetsToData(Transform* targetParent);
};

}  // namespace qf
