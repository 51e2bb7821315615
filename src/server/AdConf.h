#pragma once
// The ad configuration of one app version, as the game reads it: five string settings, each
// either set or absent (the game then keeps null).
#include <array>
#include <optional>
#include <string>

namespace qf::server {

struct AdConf {
    static constexpr size_t kKeyCount = 5;
    // The JSON keys, in the game's order; the store's columns follow the same order.
    static const std::array<const char*, kKeyCount> kKeys;
    static const std::array<const char*, kKeyCount> kColumns;

    std::array<std::optional<std::string>, kKeyCount> values;

    // The index of a JSON key, or nullopt for a name that is not one of kKeys.
    static std::optional<size_t> KeyIndex(const std::string& key);
    // The JSON object of the set values, e.g. {"bannerAd":"1","screenAd":"0"}; "{}" if none.
    std::string ToJson() const;
};

}  // namespace qf::server
