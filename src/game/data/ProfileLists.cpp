/*
 * Turns the profile's composite texts into integers and back. Both splitters cut at "_" in the
 * same loop and leave the verdict on a piece to ParseProfileInt. They differ on a bad piece: the
 * list keeps an empty slot for it, the map drops it.
 */
#include "game/data/ProfileLists.h"
#include "engine/core/Log.h"
#include <charconv>

namespace qf {

std::optional<int> ParseProfileInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion stops at the first character that doesn't fit, so "12a" yields 12 with `end`
    // short of the text's end and is refused. A number outside the int range sets `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::optional<int>> SplitProfileInts(std::string_view text, const char* key) {
    std::vector<std::optional<int>> values;
    // Without this return an empty text would count as one malformed piece and be reported.
    if (text.empty()) return values;
    size_t start = 0;
    while (true) {
        const size_t sep = text.find('_', start);
        const std::string_view piece = text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        auto value = ParseProfileInt(piece);
        if (!value) Log::Error(std::string("saved \"") + key + "\": the piece \"" + std::string(piece) + "\" is not a number; skipped");
        // The empty slot keeps later positions right: "3_x_2" gives 3, nothing, 2. LoadData takes
        // a position as a mission number.
        values.push_back(value);
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return values;
}

std::string JoinProfileInts(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += '_';
        text += std::to_string(values[i]);
    }
    return text;
}

std::map<int, int> SplitProfilePairs(std::string_view text, const char* key) {
    std::map<int, int> pairs;
    if (text.empty()) return pairs;
    size_t start = 0;
    while (true) {
        const size_t sep = text.find('_', start);
        const std::string_view piece = text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        // Only the first colon splits, so "3:17:2" leaves "17:2" as the value and is refused.
        const size_t colon = piece.find(':');
        std::optional<int> id, value;
        if (colon != std::string_view::npos) {
            id = ParseProfileInt(piece.substr(0, colon));
            value = ParseProfileInt(piece.substr(colon + 1));
        }
        // A repeated ID keeps its last value: "3:10_3:20" gives 20 for 3.
        if (id && value) pairs[*id] = *value;
        else Log::Error(std::string("saved \"") + key + "\": the piece \"" + std::string(piece) + "\" is not \"id:value\"; skipped");
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return pairs;
}

}  // namespace qf
