#include "game/utils/CalcUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/text/InvariantNumber.h"

namespace Utils {
namespace {

constexpr std::array<std::string_view, 5> kUnits = {"", "K", "M", "B", "T"};
constexpr int kMoreUnitsCount = 4 * 26;
// 1000^102 is the last power below the largest double, so "du".."dz" exist only to complete the table.
constexpr int kLargestExponent = 102;

std::string Suffix(int exponent) {
    if (exponent < static_cast<int>(kUnits.size())) {
        return std::string(kUnits[static_cast<std::size_t>(exponent)]);
    }
    const int index = exponent - static_cast<int>(kUnits.size());
    static_assert(kLargestExponent - 5 < kMoreUnitsCount);
    return {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
}

// The doubles nearest to 10^(3k), read from their decimal text so that each is correctly rounded (pow
// need not be), which makes 1e6 and friends land on their own exponent.
const std::array<double, kLargestExponent + 1>& PowersOf1000() {
    static const auto powers = [] {
        std::array<double, kLargestExponent + 1> table{};
        for (int k = 0; k <= kLargestExponent; ++k) {
            table[static_cast<std::size_t>(k)] =
                *Engine::InvariantNumber::TryParseDouble("1e" + std::to_string(3 * k));
        }
        return table;
    }();
    return powers;
}

int ExponentOf(double value) {
    const auto& powers = PowersOf1000();
    int k = static_cast<int>(std::floor(std::log10(value) / 3.0));
    k = std::clamp(k, 0, kLargestExponent);
    while (k > 0 && value < powers[static_cast<std::size_t>(k)]) {
        --k;
    }
    while (k < kLargestExponent && value >= powers[static_cast<std::size_t>(k) + 1]) {
        ++k;
    }
    return k;
}

}  // namespace

std::string CalcUtils::FormatNumber(double value, bool twoPlaces) {
    if (!(value >= 1000.0)) {
        return Engine::InvariantNumber::ToFixed(value, twoPlaces ? 2 : 1, true);
    }
    if (value >= std::numeric_limits<double>::max()) {
        return "MAX";
    }
    const int k = ExponentOf(value);
    const double scaled = value / PowersOf1000()[static_cast<std::size_t>(k)];
    // Truncated in doubles before the rounding to tenths, as players have always seen it: 1150 reads
    // "1.1K", not "1.2K", because 1.15 * 100 is 114.999... in doubles.
    const double hundredths = std::floor(scaled * 100.0) / 100.0;
    return Engine::InvariantNumber::ToFixed(hundredths, 1, true) + Suffix(k);
}

}  // namespace Utils
