#pragma once
// The one-line text form of a motion program: bracketed "key:value" items separated by single
// spaces, in a fixed order. The reader checks the whole text before it changes anything, so a
// malformed program leaves the record as it was.
#include "engine/core/Math.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class TargetAnimation;

class TargetAnimationText {
public:
    static std::string Write(const TargetAnimation& program);

    // What a text asks of the target beyond the record's fields.
    struct Effects {
        std::optional<Vector3> physicsRot;  // "Physics_Rot": the local rotation, degrees
        std::optional<Vector3> physicsSca;  // "Physics_Sca": the local scale
        bool babyOutsideScale = false;      // "BabyOutsideScale" was present
        bool babyOutsideScore = false;      // "BabyOutsideScore" was present
    };
    // Sets the fields named in `text` (absent keys keep their values); false with `error`, and
    // nothing changed, when the text is malformed.
    static bool Read(std::string_view text, TargetAnimation& program, Effects& effects, std::string& error);

    // One "[key:value]" item of the text, brackets removed.
    struct Item {
        std::string key;
        std::string value;
    };
    // The items of a text split at single blanks (each piece loses its brackets and splits at
    // ":", parts past the second being ignored); false with `error` for an empty piece, a piece
    // without ":" or a key that occurs twice. Keys the motion program does not know are kept too
    // (a drawn track's items, TrackText).
    static bool Split(std::string_view text, std::vector<Item>& items, std::string& error);
    // The item of `key`, or nullptr.
    static const Item* Find(const std::vector<Item>& items, std::string_view key);

    // "x,y,z", round brackets allowed anywhere, as three floats.
    static std::optional<Vector3> ParseVector3(std::string_view value);
};

}  // namespace qf
