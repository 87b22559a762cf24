#include "game/utils/CalcUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/InvariantNumber.h"
#include "game/utils/CommaLocale.h"

namespace Utils {
namespace {

struct Case {
    double value;
    bool twoPlaces;
    const char* expected;
};

TEST(CalcUtils, FormatNumberTable) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const Case cases[] = {
        {999.5, true, "999.5"},
        {999.5, false, "999.5"},
        {999.456, true, "999.46"},
        {999.96, false, "1000"},  // still below 1000, so no suffix even though it rounds up
        {0.456, true, "0.46"},
        {0.456, false, "0.5"},
        {1.25, false, "1.3"},
        {1.005, true, "1.01"},
        {0, false, "0"},
        {1000, false, "1K"},
        {1000, true, "1K"},
        {1099, false, "1.1K"},  // 1.099 truncates to 1.09, which rounds to 1.1
        {1150, false, "1.1K"},  // 1.15 * 100 is 114.999... in doubles: truncated to 1.14
        {1151, false, "1.2K"},  // 1.15 exactly halfway on its decimal digits: away from zero
        {1234, true, "1.2K"},
        {1450, false, "1.5K"},
        {1999.99, false, "2K"},  // 1.99 after truncation, then rounded
        {1250000, false, "1.3M"},
        {999999, false, "1000K"},
        {2.5e9, false, "2.5B"},
        {7.77e12, false, "7.8T"},
        {1e15, false, "1aa"},
        {2.5e18, false, "2.5ab"},
        {123.45e90, false, "123.5az"},
        {1e93, false, "1ba"},
        {1e300, false, "1dr"},
        {1e306, false, "1dt"},
        {std::nextafter(kMax, 0.0), false, "179.8dt"},
        {kMax, false, "MAX"},
        {std::numeric_limits<double>::infinity(), false, "MAX"},
        {-1234.5, false, "-1234.5"},
        {-5e6, true, "-5000000"},
        {-0.456, true, "-0.46"},
        {-0.04, false, "0"},
        {std::numeric_limits<double>::quiet_NaN(), false, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcUtils::FormatNumber(c.value, c.twoPlaces), c.expected)
            << Engine::InvariantNumber::ToString(c.value) << (c.twoPlaces ? " two places" : " one place");
    }
}

std::string ExpectedSuffix(int exponent) {
    const char* units[] = {"", "K", "M", "B", "T"};
    if (exponent < 5) {
        return units[exponent];
    }
    const int index = exponent - 5;
    return {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
}

// Each power of 1000 must land on its own exponent (a plain log would put 1e6 at 1.999... -> "1000K"),
// and the double just below it on the one before.
TEST(CalcUtils, PowersOf1000StartTheirSuffix) {
    for (int k = 1; k <= 102; ++k) {
        const double power = *Engine::InvariantNumber::TryParseDouble("1e" + std::to_string(3 * k));
        EXPECT_EQ(CalcUtils::FormatNumber(power, false), "1" + ExpectedSuffix(k)) << "1e" << 3 * k;
        EXPECT_EQ(CalcUtils::FormatNumber(std::nextafter(power, 0.0), false), "1000" + ExpectedSuffix(k - 1))
            << "below 1e" << 3 * k;
    }
}

TEST(CalcUtils, CommaDecimalLocaleChangesNothing) {
    Testing::CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale is installed";
    }
    EXPECT_EQ(CalcUtils::FormatNumber(0.456, true), "0.46");
    EXPECT_EQ(CalcUtils::FormatNumber(1450, false), "1.5K");
    EXPECT_EQ(CalcUtils::FormatNumber(2.5e18, false), "2.5ab");
}

}  // namespace
}  // namespace Utils
