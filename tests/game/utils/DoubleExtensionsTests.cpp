/*
 * Covers the double helpers that compare within a tolerance, round to two decimals and turn
 * minutes into a short duration text. Most checks sit at the edges, where a strict comparison, a
 * binary fraction or a change of unit decides the result. The language is passed to FormatMinutes
 * as a flag here, so no game state is involved.
 */
#include "game/utils/DoubleExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/InvariantNumber.h"

namespace Utils::Extensions {
namespace {

TEST(DoubleExtensions, IsEqualIsStrictlyWithinTheTolerance) {
    struct Case {
        double a;
        double b;
        bool equal;
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The tolerance is 0.01 and is itself excluded. Neighbouring doubles near 1e15 are 0.125
    // apart, so there only identical values can be equal. Infinity minus infinity is NaN, which
    // fails the comparison, so even two equal infinities don't match.
    const Case cases[] = {
        {1.0, 1.009, true},
        {1.009, 1.0, true},
        {1.0, 1.01, false},
        {1.0, 0.991, true},
        {0.0, 0.009, true},
        {0.0, 0.01, false},
        {0.0, -0.01, false},
        {1e15, 1e15, true},
        {1e15, 1e15 + 0.125, false},
        {kNaN, kNaN, false},
        {kInfinity, kInfinity, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleExtensions::IsEqual(c.a, c.b), c.equal)
            << Engine::InvariantNumber::ToString(c.a) << " vs " << Engine::InvariantNumber::ToString(c.b);
    }
}

TEST(DoubleExtensions, IsZeroIsStrictlyWithinTheTolerance) {
    EXPECT_TRUE(DoubleExtensions::IsZero(0.0));
    EXPECT_TRUE(DoubleExtensions::IsZero(0.009));
    EXPECT_TRUE(DoubleExtensions::IsZero(-0.009));
    EXPECT_FALSE(DoubleExtensions::IsZero(0.01));
    EXPECT_FALSE(DoubleExtensions::IsZero(-0.01));
    EXPECT_FALSE(DoubleExtensions::IsZero(std::numeric_limits<double>::quiet_NaN()));
}

TEST(DoubleExtensions, ToRoundedStringKeepsAtMostTwoDecimals) {
    EXPECT_EQ(DoubleExtensions::ToRoundedString(3.0), "3");
    EXPECT_EQ(DoubleExtensions::ToRoundedString(2.5), "2.5");
    EXPECT_EQ(DoubleExtensions::ToRoundedString(1.234), "1.23");
    // The nearest double to 1.005 lies slightly below it, so 1.01 comes from rounding the decimal
    // digits and not the exact binary value.
    EXPECT_EQ(DoubleExtensions::ToRoundedString(1.005), "1.01");
    // Rounds to zero and must not keep the minus sign.
    EXPECT_EQ(DoubleExtensions::ToRoundedString(-0.001), "0");
    EXPECT_EQ(DoubleExtensions::ToRoundedString(1234567.891), "1234567.89");
}

TEST(DoubleExtensions, FormatMinutesTable) {
    struct Case {
        double minutes;
        bool japanese;
        const char* expected;
    };
    // Hours start at exactly 60 minutes and days at 1440: 1439 is still divided by 60, while 2160
    // / 1440 gives 1.5d.
    const Case cases[] = {
        {20, false, "20m"},
        {0, false, "0m"},
        {59.5, false, "59.5m"},
        {60, false, "1h"},
        {90, false, "1.5h"},
        {100, false, "1.6666666666666667h"},  // written as is, never rounded
        {1439, false, "23.983333333333334h"},
        {1440, false, "1d"},
        {2160, false, "1.5d"},
        {2880, false, "2d"},
        {30, true, "30分"},
        {90, true, "1.5時間"},
        {2880, true, "2d"},  // the day form has no Japanese unit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleExtensions::FormatMinutes(c.minutes, c.japanese), c.expected)
            << c.minutes << (c.japanese ? " ja" : "");
    }
}

}  // namespace
}  // namespace Utils::Extensions
