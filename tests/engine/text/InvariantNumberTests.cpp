/*
 * Pins the exact text that numbers are written as and the exact text that is accepted back,
 * whatever locale the process runs in. The tables cover shortest round-trip output, strict parsing
 * that gives no value for malformed or out-of-range input, and fixed decimals that round halves
 * away from zero. Where the sign of zero matters, results are compared by their bits. One test
 * switches the process to a comma-decimal locale through a small guard object, which has to live
 * until the checks are done.
 */
#include "engine/text/InvariantNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>

namespace Engine {
namespace {

TEST(InvariantNumber, DoubleText) {
    struct Case {
        double value;
        const char* text;
    };
    // The digits are the fewest that read back to the same double. 1e16 is still written out and
    // 1e17 takes an exponent; at the small end 0.0001 is plain and 0.00001 becomes 1E-05, with at
    // least two exponent digits. 12345678901234567 is odd and above 2^53, so it is stored, and
    // printed, as 12345678901234568.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {2.0, "2"},
        {100.0, "100"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-1234.5678, "-1234.5678"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {1e21, "1E+21"},
        {-2.5e30, "-2.5E+30"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {12345678901234567.0, "12345678901234568"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumber::ToString(c.value), c.text);
    }
}

TEST(InvariantNumber, FloatTextUsesFloatDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Widening to double first would print 0.1f as 0.10000000149011612. Floats near 123456792 are
    // 8 apart, so the eight digits 12345679 already identify that value, and a zero fills the last
    // place.
    const Case cases[] = {
        {2.0000002f, "2.0000002"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {16777216.0f, "16777216"},
        {100000000.0f, "100000000"},
        {123456792.0f, "123456790"},
        {1e9f, "1E+09"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumber::ToString(c.value), c.text);
    }
}

TEST(InvariantNumber, IntegerText) {
    EXPECT_EQ(InvariantNumber::ToString(0), "0");
    EXPECT_EQ(InvariantNumber::ToString(-42), "-42");
    // The minimum has no positive counterpart in 64 bits, so code that negated it before printing
    // the digits would overflow.
    EXPECT_EQ(InvariantNumber::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(InvariantNumber::ToString(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(InvariantNumber::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(InvariantNumber, ParseIntegers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around the number are skipped, but the rest has to be consumed in full, so "12abc"
    // gives nothing rather than 12. One sign is allowed, directly before the digits. Leading zeros
    // do not mean octal, and 2147483648, one above the maximum, is refused and not wrapped.
    const Case cases[] = {
        {"42", 42},
        {"  -7 ", -7},
        {"\t+5\n", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"- 5", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumber::TryParseInt(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(InvariantNumber::TryParseInt64(" 9223372036854775807 "),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(InvariantNumber::TryParseInt64("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(InvariantNumber::TryParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(InvariantNumber::TryParseInt64("+12"), 12);
}

TEST(InvariantNumber, ParseFloating) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Digits may be missing on one side of the point but not on both, and an exponent needs digits
    // of its own. Values out of range give nothing: 1e400 does not become infinity, nor 1e-400
    // zero.
    const Case cases[] = {
        {"1.5", 1.5},
        {" 2.5e3 ", 2500.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"-1E-05", -1e-5},
        {"1e+21", 1e21},
        {"1E21", 1e21},
        {"-0", -0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {"0,5", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan(1)", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> parsed = InvariantNumber::TryParseDouble(c.text);
        // Checked first and with ASSERT, so that when parsed holds a value the expected one does
        // too, and both can be dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (parsed) {
            // The bits tell -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(*c.value))
                << c.text;
        }
    }
    // NaN equals nothing, itself included, so it cannot sit in the table. A failed parse turns
    // into 0.0 here, which fails the check.
    EXPECT_TRUE(std::isnan(InvariantNumber::TryParseDouble(" NaN ").value_or(0.0)));
    EXPECT_EQ(InvariantNumber::TryParseFloat("2.0000002"), 2.0000002f);
    // 1e39 fits a double but not a float, so the range applied has to be the float's own. 1e-45
    // below is subnormal yet still accepted.
    EXPECT_EQ(InvariantNumber::TryParseFloat("1e39"), std::nullopt);
    EXPECT_EQ(InvariantNumber::TryParseFloat("1e-45"), std::numeric_limits<float>::denorm_min());
}

TEST(InvariantNumber, TextReadsBackBitExactly) {
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the literal is already
    // 9007199254740992. The round trip is judged against the stored value, and the same goes for
    // 16777217.0f below.
    const double doubles[] = {
        0.1, 1.0 / 3.0, -2.5e-300, 1e300, 123456.789, 4.9e-324, 2.2250738585072014e-308, 9007199254740993.0,
        -0.0};
    for (double value : doubles) {
        const auto parsed = InvariantNumber::TryParseDouble(InvariantNumber::ToString(value));
        ASSERT_TRUE(parsed) << InvariantNumber::ToString(value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(value));
    }
    const float floats[] = {0.1f, 2.0000002f, 1e-45f, 3.4028235e38f, 16777217.0f, -7.125f, 1e9f};
    for (float value : floats) {
        const auto parsed = InvariantNumber::TryParseFloat(InvariantNumber::ToString(value));
        ASSERT_TRUE(parsed) << InvariantNumber::ToString(value);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*parsed), std::bit_cast<std::uint32_t>(value));
    }
}

// Puts a comma-decimal locale in force for the C library and the C++ global locale, and takes it back.
class CommaLocale {
public:
    CommaLocale() {
        // A null name only queries the locale. The result is copied into a string because later
        // setlocale calls may overwrite the buffer it points to.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        _previous = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // setlocale has already switched when the decimal point is tested, so a candidate
            // without a comma leaves the process changed. The restore after the loop undoes that
            // when no candidate fits.
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                _name = name;
                _previousGlobal = std::locale::global(std::locale(name));
                return;
            }
        }
        std::setlocale(LC_ALL, _previous.c_str());
    }
    ~CommaLocale() {
        // The order matters: setting a named C++ global locale also sets the C locale, so the
        // saved C locale is put back last.
        if (!_name.empty()) {
            std::locale::global(_previousGlobal);
            std::setlocale(LC_ALL, _previous.c_str());
        }
    }
    bool Active() const { return !_name.empty(); }

private:
    std::string _previous;
    // Stays empty unless a locale was installed, so it also tells Active and the destructor
    // whether there is anything to undo.
    std::string _name;
    std::locale _previousGlobal;
};

TEST(InvariantNumber, CommaDecimalLocaleChangesNothing) {
    CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale is installed";
    }
    EXPECT_EQ(InvariantNumber::ToString(1.5), "1.5");
    EXPECT_EQ(InvariantNumber::ToString(2.0000002f), "2.0000002");
    EXPECT_EQ(InvariantNumber::ToString(1e-5), "1E-05");
    EXPECT_EQ(InvariantNumber::ToFixed(1.25, 1, false), "1.3");
    EXPECT_EQ(InvariantNumber::ToFixed(1234.5, 2, false), "1234.50");
    EXPECT_EQ(InvariantNumber::TryParseDouble("1.5"), 1.5);
    EXPECT_EQ(InvariantNumber::TryParseFloat("0.25"), 0.25f);
    // In such a locale "1,5" would be one and a half and "1.000" could be a thousand, but both are
    // still refused.
    EXPECT_EQ(InvariantNumber::TryParseDouble("1,5"), std::nullopt);
    EXPECT_EQ(InvariantNumber::TryParseInt("1.000"), std::nullopt);
}

TEST(InvariantNumber, FixedRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* trimmed;
        const char* padded;
    };
    // The trimmed form drops trailing zeros and a bare point; the padded form keeps all the
    // decimals asked for. 1.15 is stored slightly below 1.15, yet its shortest text is "1.15", and
    // rounding that text gives 1.2. A carry can add a digit, as in 9.995 to 10.00, and -1 decimals
    // acts like 0.
    const Case cases[] = {
        {1.25, 1, "1.3", "1.3"},
        {1.20, 2, "1.2", "1.20"},
        {3.0, 1, "3", "3.0"},
        {3.0, 0, "3", "3"},
        // These doubles sit just below their halves; the helper rounds what was written.
        {1.15, 1, "1.2", "1.2"},
        {1.15, 2, "1.15", "1.15"},
        {1.005, 2, "1.01", "1.01"},
        {2.675, 2, "2.68", "2.68"},
        {0.05, 1, "0.1", "0.1"},
        {0.05, 0, "0", "0"},
        {0.5, 0, "1", "1"},
        {1.5, 0, "2", "2"},
        {2.5, 0, "3", "3"},
        {0.95, 1, "1", "1.0"},
        {9.995, 2, "10", "10.00"},
        {99.96, 1, "100", "100.0"},
        {-0.5, 0, "-1", "-1"},
        {-1.25, 1, "-1.3", "-1.3"},
        {-1.15, 1, "-1.2", "-1.2"},
        {-2.04, 1, "-2", "-2.0"},
        // Rounding to zero loses the sign.
        {-0.04, 1, "0", "0.0"},
        {-0.0, 2, "0", "0.00"},
        {0.0, 2, "0", "0.00"},
        {0.000001, 2, "0", "0.00"},
        {0.004999, 2, "0", "0.00"},
        {123456.789, 2, "123456.79", "123456.79"},
        {1e20, 2, "100000000000000000000", "100000000000000000000.00"},
        {1.23456789e-3, 5, "0.00123", "0.00123"},
        {2.5, -1, "3", "3"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN", "NaN"},
        {-std::numeric_limits<double>::infinity(), 2, "-Infinity", "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantNumber::ToFixed(c.value, c.decimals, true), c.trimmed)
            << c.value << " " << c.decimals;
        EXPECT_EQ(InvariantNumber::ToFixed(c.value, c.decimals, false), c.padded)
            << c.value << " " << c.decimals;
    }
}

TEST(InvariantNumber, FixedIsExactOnEveryHundredthAndHalf) {
    // A floor(value * 100) helper fails on 1.15 and hundreds like it; sweep them all.
    for (int k = 0; k <= 20000; ++k) {
        // Builds the expected text from integers alone, so no floating-point rounding can slip
        // into it: k = 1205 gives "12", ".", "0" and "5", or 12.05.
        const std::string hundredths =
            std::to_string(k / 100) + "." + (k % 100 < 10 ? "0" : "") + std::to_string(k % 100);
        ASSERT_EQ(InvariantNumber::ToFixed(k / 100.0, 2, false), hundredths);
        // For k = 0 the integer is negated before the division, which gives plain 0.0, so no sign
        // is expected.
        ASSERT_EQ(InvariantNumber::ToFixed(-k / 100.0, 2, false), (k == 0 ? "" : "-") + hundredths);
        // (2k + 1) / 200 is k hundredths and a half: it must round up, away from zero.
        const int up = k + 1;
        const std::string rounded =
            std::to_string(up / 100) + "." + (up % 100 < 10 ? "0" : "") + std::to_string(up % 100);
        // For k = 114 the input is 229 / 200 = 1.145 and the expected text is 1.15. The result is
        // at least one hundredth, so the negative case below carries its sign even at k = 0, where
        // -0.005 gives -0.01.
        ASSERT_EQ(InvariantNumber::ToFixed((2 * k + 1) / 200.0, 2, false), rounded) << k;
        ASSERT_EQ(InvariantNumber::ToFixed(-(2 * k + 1) / 200.0, 2, false), "-" + rounded) << k;
    }
}

}  // namespace
}  // namespace Engine
