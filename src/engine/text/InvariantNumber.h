#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Number text that is the same on every device: built on to_chars/from_chars, never on the C locale.
//
// ToString(double/float) prints the shortest text that reads back to the same value, laid out as the
// invariant culture's default ToString does. With the shortest digits d1..dn and the decimal point
// after position `scale` (d1.d2... x 10^(scale-1)): plain notation while -3 <= scale <= max(n, P),
// where P is 17 for double and 9 for float, else "d1.d2...E+XX" / "E-XX" with at least two exponent
// digits. Whole values have no decimal point ("100"), "-0" keeps its sign, and the non-finite values
// print "NaN", "Infinity" and "-Infinity". So 1e16 is "10000000000000000", 1e17 is "1E+17", 0.0001 is
// "0.0001" and 0.00001 is "1E-05".
//
// TryParse* ignore surrounding ASCII whitespace and accept a leading '+' or '-'; the floating forms
// take digits with an optional '.' fraction and an optional exponent ("1.5e3", ".5", "5.", "2E-05"),
// plus "NaN" and "Infinity" in any case. Anything else, a value that does not fit the type (integer
// overflow, a float beyond the largest finite value or below the smallest subnormal) and empty text
// give nullopt. ',' is never a decimal separator and never a digit group.
//
// ToFixed rounds half away from zero on the value's 15-significant-digit decimal form (the digits a
// person typed for any literal of up to 15 digits), so 1.15 gives "1.2" and 1.005 gives "1.01" even
// though both doubles lie just below those halves; 15 digits is where a double's rounding noise
// starts. trimZeros drops trailing fraction zeros and a bare point ("0.##"), otherwise exactly
// `decimals` digits follow the point ("F2"). A result that rounds to zero has no minus sign.
class InvariantNumber {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ToString(T value) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    }
    static std::string ToString(double value);
    static std::string ToString(float value);

    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<std::int64_t> TryParseInt64(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);

    // decimals is clamped to [0, 15].
    static std::string ToFixed(double value, int decimals, bool trimZeros);
};

}  // namespace Engine
