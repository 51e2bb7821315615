/*
 * Turns a stage line into a StageData record and back, and cuts a file's text into lines. Parsing
 * splits at every comma, strips each field's key text, converts the first ten by position, looks
 * up the coins by stage number and joins the rest into the placement string again. Writing walks
 * the same key table, so both directions share one field order.
 */
#include "game/stage/StageLine.h"
#include "game/stage/StageLimits.h"
#include "game/stage/FloatText.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace qf {
namespace {

// The index is the field's position in the line, so the order here must match the pointer table in
// ParseStageLine and the value table in WriteStageLine.
constexpr const char* kKeys[] = {"StageID_", "StageType_",  "StageMap_",      "ArrowNumber_", "Star1_",
                                 "Star2_",   "Star3_",      "WindForce_",     "WindDirection_",
                                 "TimeLimit_", "TargetContect_"};
constexpr int kWindForceField = 7;
constexpr int kTargetField = 10;

// Drops every occurrence of the key, not only a leading one, and copies the rest: "Star1_30"
// without "Star1_" is "30". The key must not be empty, or the search would never advance.
std::string RemoveAll(std::string_view text, std::string_view key) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(key, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        pos = hit + key.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view text, int32_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "5x" parses without an error but stops before the end, and a number
    // beyond 32 bits is consumed whole but reports an error.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", so the finite test is what keeps them out of the
    // record.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Whole coins: the fraction dropped toward zero, kept inside the integer range.
int32_t WholeCoins(float v) { return std::isfinite(v) ? math::TruncateToInt(v) : 0; }

}  // namespace

// Gives up at the first bad field. On success `error` is left untouched, and `warning` is set only
// when the coin lookup finds no entry.
std::optional<StageData> ParseStageLine(std::string_view line, const std::vector<Vector3>& stageCoins,
                                        std::string& error, std::string& warning) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // The placement string is the eleventh field and may be absent, which leaves TargetContect
    // empty. An empty line still yields one empty field and is refused here.
    if (fields.size() < 10) {
        error = "a stage line has at least ten comma-separated fields; this one has " + std::to_string(fields.size());
        return std::nullopt;
    }

    StageData d;
    // The null slot is the wind, the one float among the ten. The loop tests for that position
    // before it follows a pointer, so the two must stay in step.
    int32_t* ints[] = {&d.StageID, &d.StageType, &d.StageMap, &d.ArrowNumber, &d.Star1,
                       &d.Star2,   &d.Star3,     nullptr,     &d.WindDirection, &d.TimeLimit};
    for (int i = 0; i < 10; ++i) {
        const std::string value = RemoveAll(fields[i], kKeys[i]);
        const bool ok = i == kWindForceField ? ParseFloat(value, d.WindForce) : ParseInt(value, *ints[i]);
        if (!ok) {
            error = "field " + std::to_string(i + 1) + " (" + kKeys[i] + ") \"" + std::string(fields[i]) + "\" is not " +
                    (i == kWindForceField ? "a number" : "a 32-bit integer");
            return std::nullopt;
        }
    }
    if (std::fabs(d.WindForce) > StageLimits::kMaxWindForce) {
        error = "field 8 (WindForce_) \"" + std::string(fields[kWindForceField]) + "\" is beyond the wind levels (at most " +
                std::to_string(static_cast<int>(StageLimits::kMaxWindForce)) + ")";
        return std::nullopt;
    }

    // Stage numbers start at 1 and the list at 0, so stage 7 takes entry 6. The subtraction is
    // done in 64 bits because the lowest 32-bit StageID would overflow.
    const int64_t index = static_cast<int64_t>(d.StageID) - 1;
    if (index >= 0 && index < static_cast<int64_t>(stageCoins.size())) {
        const Vector3& coins = stageCoins[static_cast<size_t>(index)];
        d.Star1Coin = WholeCoins(coins.x);
        d.Star2Coin = WholeCoins(coins.y);
        d.Star3Coin = WholeCoins(coins.z);
    } else {
        warning = "stage " + std::to_string(d.StageID) + " has no entry in StageCoinList (" +
                  std::to_string(stageCoins.size()) + " entries); its stars pay no coins";
    }

    // The placement string holds commas of its own and was split with the rest.
    // "TargetContect_a,b,c" arrives as three pieces and is joined to "a,b,c"; the key is removed
    // from the first piece only.
    if (fields.size() > kTargetField) {
        d.TargetContect = RemoveAll(fields[kTargetField], kKeys[kTargetField]);
        for (size_t i = kTargetField + 1; i < fields.size(); ++i) {
            d.TargetContect += ',';
            d.TargetContect.append(fields[i]);
        }
    }
    return d;
}

std::string WriteStageLine(const StageData& d) {
    // The 0 only holds the wind's place so that the indexes match kKeys; the loop writes WindForce
    // instead.
    const int32_t ints[] = {d.StageID, d.StageType, d.StageMap, d.ArrowNumber, d.Star1,
                            d.Star2,   d.Star3,     0,          d.WindDirection, d.TimeLimit};
    std::string out;
    out.reserve(160 + d.TargetContect.size());
    for (int i = 0; i < kTargetField; ++i) {
        out += kKeys[i];
        if (i == kWindForceField) FloatText::Append(out, d.WindForce);
        else FloatText::Append(out, ints[i]);
        out += ',';
    }
    out += kKeys[kTargetField];
    out += d.TargetContect;
    return out;
}

// Empty lines in between are kept, but a line end at the close of the text adds none:
// "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string> LinesOf(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A carriage return followed by a line feed is one line end; without this step each pair
        // would add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// An empty text gives an empty string, which looks the same as an empty first line.
std::string FirstLineOf(std::string_view text) {
    std::vector<std::string> lines = LinesOf(text);
    return lines.empty() ? std::string() : std::move(lines.front());
}

}  // namespace qf
