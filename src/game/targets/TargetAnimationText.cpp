/*
 * Converts a motion program to and from its one-line text. Both directions share one table of keys
 * bound to member pointers, so a setting is added in a single place. Reading splits the text into
 * items, decodes and range-checks the values into temporary storage, and writes to the
 * TargetAnimation only when everything has passed, so a faulty text leaves the target as it was.
 * Effects such as a rotation or scale are reported back to the caller rather than applied here.
 */
#include "game/targets/TargetAnimationText.h"
#include "game/stage/FloatText.h"
#include "game/stage/StageLimits.h"
#include "game/targets/TargetAnimation.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <variant>

namespace qf {
namespace {

using BoolField = bool TargetAnimation::*;
using IntField = int32_t TargetAnimation::*;
using FloatField = float TargetAnimation::*;
using AnyField = std::variant<BoolField, IntField, FloatField>;

// Binds a text key to a member. The type of the member pointer selects how the value is parsed and
// printed.
struct Key {
    const char* name;
    AnyField field;
};

// The keys after the steps, in the order the writer puts them.
const std::array<Key, 28> kWrittenKeys = {{
    {"IsLoop", &TargetAnimation::IsLoop},
    {"LoopIgnore", &TargetAnimation::LoopIgnore},
    {"LoopFromFirst", &TargetAnimation::LoopFromFirst},
    {"IsOverTurn", &TargetAnimation::IsOverTurn},
    {"MoveDistance", &TargetAnimation::MoveDistance},
    {"MoveTime", &TargetAnimation::MoveTime},
    {"MoveSpeed", &TargetAnimation::MoveSpeed},
    {"RollSpeed", &TargetAnimation::RollSpeed},
    {"RotateSpeed", &TargetAnimation::RotateSpeed},
    {"RotateAngle", &TargetAnimation::RotateAngle},
    {"RotateTime", &TargetAnimation::RotateTime},
    {"OverTurnTime", &TargetAnimation::OverTurnTime},
    {"StandWaitTime", &TargetAnimation::StandWaitTime},
    {"LieWaitTime", &TargetAnimation::LieWaitTime},
    {"LieTime", &TargetAnimation::LieTime},
    {"RockAngle", &TargetAnimation::RockAngle},
    {"RockTime", &TargetAnimation::RockTime},
    {"RockNumber", &TargetAnimation::RockNumber},
    {"JumpDistance", &TargetAnimation::JumpDistance},
    {"JumpTime", &TargetAnimation::JumpTime},
    {"JumpHeight", &TargetAnimation::JumpHeight},
    {"JumpNumber", &TargetAnimation::JumpNumber},
    {"BabyOutsideScale", &TargetAnimation::BabyOutsideScale},
    {"BabyOutsideScore", &TargetAnimation::BabyOutsideScore},
    {"BabyLayerNumber", &TargetAnimation::BabyLayerNumber},
    {"BabyOnceLayerScore", &TargetAnimation::BabyOnceLayerScore},
    {"BabyOnceLayerScale", &TargetAnimation::BabyOnceLayerScale},
    {"ZombieRandomX", &TargetAnimation::ZombieRandomX},
}};

// Read, never written.
const std::array<Key, 2> kReadOnlyKeys = {{
    {"IsPhysics", &TargetAnimation::IsPhysics},
    {"Mass", &TargetAnimation::Mass},
}};

// Opens an item: "[key:" (or "[key<index>:"), after a blank unless it is the first.
void OpenItem(std::string& out, std::string_view key, int32_t index = -1) {
    // A negative index means no index, so step 0 still gets its number: AnimationListMove0.
    if (!out.empty()) out += ' ';
    out += '[';
    out += key;
    if (index >= 0) FloatText::Append(out, index);
    out += ':';
}

using Item = TargetAnimationText::Item;

// The items of a text, found by key in constant time so that reading stays linear in its length.
struct Items {
    // Must not grow or change once byKey is filled, since the views point into these strings.
    std::vector<Item> list;
    std::unordered_map<std::string_view, size_t> byKey;  // views into the keys of `list`

    // Null means the key is not in the text, which callers other than DecodeStep accept as "keep
    // the current value".
    const Item* Find(std::string_view key) const {
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &list[it->second];
    }
};

// Splits at single spaces; each piece loses its brackets and splits at ":" (parts past the
// second are ignored).
bool SplitItems(std::string_view text, Items& items, std::string& error) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find(' ', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches an empty text as well as doubled, leading and trailing blanks.
        if (piece.empty()) {
            error = "empty item at character " + std::to_string(start);
            return false;
        }
        // Brackets are dropped wherever they stand, so "[IsLoop:True]" and "IsLoop:True" read the
        // same.
        std::string bare;
        bare.reserve(piece.size());
        for (char c : piece)
            if (c != '[' && c != ']') bare += c;
        const size_t colon = bare.find(':');
        if (colon == std::string::npos) {
            error = "item \"" + std::string(piece) + "\" has no ':'";
            return false;
        }
        // For "A:1:2" the key is A and the value 1.
        const size_t second = bare.find(':', colon + 1);
        items.list.push_back({bare.substr(0, colon), bare.substr(colon + 1, second == std::string::npos ? std::string::npos
                                                                                                      : second - colon - 1)});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The list is complete: views into its keys stay valid from here on.
    items.byKey.reserve(items.list.size());
    for (size_t i = 0; i < items.list.size(); ++i) {
        // emplace does not replace an existing entry, so a repeated key is reported instead of one
        // value silently winning.
        if (!items.byKey.emplace(items.list[i].key, i).second) {
            error = "key \"" + items.list[i].key + "\" occurs twice";
            return false;
        }
    }
    return true;
}

// A decoded value waiting to be stored.
struct Pending {
    // Decode always stores the value in the type the field has, and the std::get in Read relies on
    // that.
    AnyField field;
    std::variant<bool, int32_t, float> value;
};

// The limits of a field's value (see StageLimits.h): counts from 0, scores and scales within
// their own bounds, every other number within kMaxMotionValue of 0.
struct Range {
    // A double holds each int32_t and float exactly, so one range type serves both without
    // rounding at the bounds.
    double low, high;
};
Range RangeOf(const Key& key) {
    // Goes by name because fields of the same C++ type have different limits. A new counter needs
    // its own line here, or it falls under the general range and may be negative.
    const std::string_view name = key.name;
    if (name == "RockNumber" || name == "JumpNumber") return {0, StageLimits::kMaxRepeats};
    if (name == "BabyLayerNumber") return {0, StageLimits::kMaxLayers};
    if (name == "BabyOutsideScore" || name == "BabyOnceLayerScore") return {-StageLimits::kMaxScore, StageLimits::kMaxScore};
    if (name == "BabyOutsideScale" || name == "BabyOnceLayerScale") return {-StageLimits::kMaxScale, StageLimits::kMaxScale};
    return {-StageLimits::kMaxMotionValue, StageLimits::kMaxMotionValue};
}

// Checks one value and queues it; the target is not touched. On failure the error names the key
// and quotes the text that was refused.
bool Decode(const Key& key, const Item& item, std::vector<Pending>& out, std::string& error) {
    auto bad = [&](const char* what) {
        error = std::string(key.name) + ": \"" + item.value + "\" is not " + what;
        return false;
    };
    const Range range = RangeOf(key);
    auto outside = [&](double v) {
        // NaN fails both comparisons and is refused with the infinities.
        if (v >= range.low && v <= range.high) return false;
        error = std::string(key.name) + ": " + item.value + " is outside " + FloatText::Format(static_cast<float>(range.low)) +
                " to " + FloatText::Format(static_cast<float>(range.high));
        return true;
    };
    if (std::holds_alternative<BoolField>(key.field)) {
        // Booleans cannot fail: "true" and "1" are accepted and simply mean false.
        out.push_back({key.field, item.value == "True"});  // any other spelling reads as false
        return true;
    }
    if (std::holds_alternative<IntField>(key.field)) {
        auto v = FloatText::ParseInt(item.value);
        if (!v) return bad("an integer");
        if (outside(*v)) return false;
        out.push_back({key.field, *v});
        return true;
    }
    // Only the float alternative is left at this point; another type added to AnyField would need
    // its own branch above.
    auto v = FloatText::ParseFloat(item.value);
    if (!v) return bad("a number");
    if (outside(*v)) return false;
    out.push_back({key.field, *v});
    return true;
}

template <class E>
bool DecodeStep(const Items& items, const char* prefix, int32_t index, int32_t count, std::vector<E>& out,
                std::string& error) {
    // Unlike the other keys, both keys of a step are required, so the two lists end up equally
    // long.
    const std::string key = prefix + std::to_string(index);
    const Item* item = items.Find(key);
    if (!item) {
        error = "step key \"" + key + "\" is missing";
        return false;
    }
    auto v = FloatText::ParseInt(item->value);
    // The check precedes the cast: with count 5 only 0 to 4 pass, so no number without a matching
    // kind reaches the switches that start a step.
    if (!v || *v < 0 || *v >= count) {
        error = key + ": \"" + item->value + "\" is not a known kind";
        return false;
    }
    out.push_back(static_cast<E>(*v));
    return true;
}

}  // namespace

bool TargetAnimationText::Split(std::string_view text, std::vector<Item>& items, std::string& error) {
    // Cleared first, so after a failure the caller holds an empty list and not the items of an
    // earlier text.
    items.clear();
    Items split;
    if (!SplitItems(text, split, error)) return false;
    // Only the list is handed over; the key index is dropped with the local.
    items = std::move(split.list);
    return true;
}

const TargetAnimationText::Item* TargetAnimationText::Find(const std::vector<Item>& items, std::string_view key) {
    // A plain scan is enough for single lookups. The returned pointer is into the caller's vector
    // and becomes invalid when that vector changes.
    for (const Item& item : items)
        if (item.key == key) return &item;
    return nullptr;
}

std::string TargetAnimationText::Write(const TargetAnimation& a) {
    std::string out;
    // A rough size guess that avoids repeated growth; a longer text still fits.
    out.reserve(640 + a.AnimationList_Move.size() * 48);
    OpenItem(out, "AnimationNumber");
    FloatText::Append(out, a.AnimationNumber);
    out += ']';
    // The movement list decides how many steps are written, while the count above comes from the
    // field, so the two have to agree for the text to be read back.
    for (size_t i = 0; i < a.AnimationList_Move.size(); ++i) {
        const int32_t step = static_cast<int32_t>(i);
        OpenItem(out, "AnimationListMove", step);
        FloatText::Append(out, static_cast<int32_t>(a.AnimationList_Move[i]));
        out += ']';
        OpenItem(out, "AnimationListRotate", step);
        // If the rotation list is shorter, the gap is written as 不旋转, because the reader insists
        // on a rotation key for each step.
        const Animation_Rotate rotate = i < a.AnimationList_Rotate.size() ? a.AnimationList_Rotate[i] : Animation_Rotate::不旋转;
        FloatText::Append(out, static_cast<int32_t>(rotate));
        out += ']';
    }
    for (const Key& key : kWrittenKeys) {
        OpenItem(out, key.name);
        std::visit(
            [&](auto field) {
                using V = std::decay_t<decltype(a.*field)>;
                // "True" has to match the spelling Decode looks for.
                if constexpr (std::is_same_v<V, bool>) out += (a.*field) ? "True" : "False";
                else FloatText::Append(out, a.*field);
            },
            key.field);
        out += ']';
    }
    return out;
}

bool TargetAnimationText::Read(std::string_view text, TargetAnimation& a, Effects& effects, std::string& error) {
    Items items;
    // Keys that nothing below looks up are ignored, so unknown items do not make a text fail.
    if (!SplitItems(text, items, error)) return false;

    // Without an AnimationNumber item the current count stays, and the text must then hold the
    // steps for that many.
    int32_t count = a.AnimationNumber;
    if (const Item* n = items.Find("AnimationNumber")) {
        auto v = FloatText::ParseInt(n->value);
        if (!v) {
            error = "AnimationNumber: \"" + n->value + "\" is not an integer";
            return false;
        }
        count = *v;
    }
    // Tested before the reserves and the loop, so a huge number in the text cannot cause a huge
    // allocation.
    if (count > StageLimits::kMaxSteps) {
        error = "AnimationNumber: " + std::to_string(count) + " steps are more than the " +
                std::to_string(StageLimits::kMaxSteps) + " a program may have";
        return false;
    }
    std::vector<Animation_Move> moves;
    std::vector<Animation_Rotate> rotates;
    // A negative count reserves nothing and skips the loop, leaving both lists empty.
    moves.reserve(static_cast<size_t>(std::max(count, 0)));
    rotates.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        if (!DecodeStep(items, "AnimationListMove", i, kAnimationMoveCount, moves, error)) return false;
        if (!DecodeStep(items, "AnimationListRotate", i, kAnimationRotateCount, rotates, error)) return false;
    }

    std::vector<Pending> pending;
    auto decodeAll = [&](const auto& keys) {
        // A key that is absent queues nothing, so its field keeps the value it had before.
        for (const Key& key : keys)
            if (const Item* item = items.Find(key.name))
                if (!Decode(key, *item, pending, error)) return false;
        return true;
    };
    if (!decodeAll(kWrittenKeys) || !decodeAll(kReadOnlyKeys)) return false;
    // Collected in a local so that the caller's effects stay unchanged if a later check fails.
    Effects found;
    auto decodeVector = [&](const char* key, float limit, std::optional<Vector3>& out) {
        const Item* item = items.Find(key);
        // An absent vector is no error; the optional stays empty and the caller leaves the
        // transform alone.
        if (!item) return true;
        out = ParseVector3(item->value);
        if (!out) {
            error = std::string(key) + ": \"" + item->value + "\" is not three numbers";
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            // Written as a negated comparison so that NaN, which fails every comparison, is
            // refused too.
            if (!(std::fabs((*out)[i]) <= limit)) {
                error = std::string(key) + ": \"" + item->value + "\" is not within " + FloatText::Format(limit) + " of 0";
                return false;
            }
        }
        return true;
    };
    if (!decodeVector("Physics_Rot", StageLimits::kMaxMotionValue, found.physicsRot) ||
        !decodeVector("Physics_Sca", StageLimits::kMaxScale, found.physicsSca))
        return false;
    // Records that the key was present, whatever its value, because the caller applies scale and
    // score only when the text names them.
    found.babyOutsideScale = items.Find("BabyOutsideScale") != nullptr;
    found.babyOutsideScore = items.Find("BabyOutsideScore") != nullptr;

    // The whole text is sound: store it.
    a.AnimationNumber = count;
    // From here on nothing can be refused, which is what makes the read all or nothing.
    a.AnimationList_Move = std::move(moves);
    a.AnimationList_Rotate = std::move(rotates);
    for (const Pending& p : pending) {
        std::visit(
            [&](auto field) {
                using V = std::decay_t<decltype(a.*field)>;
                a.*field = std::get<V>(p.value);
            },
            p.field);
    }
    effects = found;
    return true;
}

std::optional<Vector3> TargetAnimationText::ParseVector3(std::string_view value) {
    // Parentheses are dropped first, so "(1,2,3)" and "1,2,3" give the same vector.
    std::string bare;
    for (char c : value)
        if (c != '(' && c != ')') bare += c;
    float out[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = bare.find(',', start);
        // The first two numbers must be followed by a comma, so "1,2" fails. The third ends at the
        // end of the text or at another comma, and anything after that is ignored.
        if (i < 2 && end == std::string::npos) return std::nullopt;
        auto v = FloatText::ParseFloat(std::string_view(bare).substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!v) return std::nullopt;
        out[i] = *v;
        // After the last number end may be npos, and the sum then wraps to 0; the loop is over by
        // then, so the value is not used.
        start = end + 1;
    }
    return Vector3(out[0], out[1], out[2]);
}

}  // namespace qf
