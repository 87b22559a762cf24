#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Utils {

// Reads the comma-separated lists of remote values ("1,8000,8.375E+15") the same way on every device.
//
// The text is split at every comma and each piece must be one number; spaces around a piece are allowed.
// An empty piece (so also an empty text, a trailing or a doubled comma), a piece that is not a number, an
// integer outside 32 bits, a double beyond the largest finite value, and "NaN" or "Infinity" make the
// whole list nullopt, so the caller keeps the list it had. Doubles take a decimal point and an exponent,
// never a comma, whatever the C locale says.
class Parser {
public:
    static std::optional<std::vector<std::int32_t>> ParseCommaConfig(std::string_view text);
    static std::optional<std::vector<double>> ParseDoubleCommaConfig(std::string_view text);
};

}  // namespace Utils
