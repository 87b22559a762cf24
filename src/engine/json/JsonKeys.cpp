/*
 * Parses real-number object keys through one template shared by the float and double versions.
 */
#include "engine/json/JsonKeys.h"

#include <cmath>

namespace Engine {
namespace {

template <class T>
std::optional<T> ParseRealKey(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Trailing text fails the stop test, as in "2.5x", while "inf" parses and is refused by
    // isfinite.
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<float> ParseFloatKey(std::string_view text) {
    return ParseRealKey<float>(text);
}

std::optional<double> ParseDoubleKey(std::string_view text) {
    return ParseRealKey<double>(text);
}

}  // namespace Engine
