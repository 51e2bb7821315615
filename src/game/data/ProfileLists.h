#pragma once
// The composite texts of the saved profile: decimal integers joined by "_" ("1_1001_2001"), and
// pairs "id:seconds" joined by "_" ("3:1742_11:120").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

std::optional<int> ParseProfileInt(std::string_view text);

// The pieces of "a_b_c" as integers; each malformed piece is reported (naming `key`) as nothing.
std::vector<std::optional<int>> SplitProfileInts(std::string_view text, const char* key);
std::string JoinProfileInts(const std::vector<int>& values);

// "id:value_id:value" into a map; malformed pieces are reported and skipped.
std::map<int, int> SplitProfilePairs(std::string_view text, const char* key);

}  // namespace qf
