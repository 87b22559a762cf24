#pragma once

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Engine {

// Dictionary keys read from JSON object keys, always in the invariant form (never the C locale).

template <class T = std::int32_t>
std::optional<T> ParseIntKey(std::string_view text) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Plain and exponent forms ("2", "2.5", "4.00e+01"); non-finite values are not keys.
std::optional<float> ParseFloatKey(std::string_view text);
std::optional<double> ParseDoubleKey(std::string_view text);

// One row of an enumeration's name table, such as {"common", Quality::Common}.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Names match exactly, case included.
template <class Names>
auto ParseEnumKey(std::string_view text, const Names& names)
    -> std::optional<decltype(std::begin(names)->value)> {
    for (const auto& entry : names) {
        if (entry.name == text) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <class E, class Names>
std::optional<std::string_view> EnumKeyName(E value, const Names& names) {
    for (const auto& entry : names) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
