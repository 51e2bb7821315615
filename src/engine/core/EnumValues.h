#pragma once
// Whether a number is one of an enumeration's named values, found by the compiler: the name of a
// function template instantiated for an enumerator spells the enumerator ("qf::LightType::Point"),
// for any other value a cast ("(qf::LightType)7"). Enumerations read from files and commands
// keep their values from 0 to kEnumValueLimit - 1; a value outside that range counts as unnamed.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace qf {

inline constexpr long long kEnumValueLimit = 256;

namespace detail {

template <class E, E V>
constexpr bool IsEnumeratorName() {
    const std::string_view name = __PRETTY_FUNCTION__;
    const std::string_view marker = "V = ";
    const size_t at = name.find(marker);
    if (at == std::string_view::npos || at + marker.size() >= name.size()) return false;
    const char first = name[at + marker.size()];
    return first != '(' && first != '-' && !(first >= '0' && first <= '9');
}

template <class E, size_t... I>
constexpr std::array<bool, sizeof...(I)> EnumeratorTable(std::index_sequence<I...>) {
    return {IsEnumeratorName<E, static_cast<E>(I)>()...};
}

template <class E>
inline constexpr auto kEnumerators = EnumeratorTable<E>(std::make_index_sequence<kEnumValueLimit>{});

}  // namespace detail

template <class E>
constexpr bool IsNamedEnumValue(long long value) {
    return value >= 0 && value < kEnumValueLimit && detail::kEnumerators<E>[static_cast<size_t>(value)];
}

}  // namespace qf
