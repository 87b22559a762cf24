/*
 * Comma-separated config text must become a list of integers or doubles, or nullopt when any piece
 * is bad. The comma always separates and the point is always the decimal sign, which the last test
 * repeats under a comma-decimal locale.
 */
#include "game/utils/Parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/utils/CommaLocale.h"

namespace Utils {
namespace {

using Ints = std::vector<std::int32_t>;
using Doubles = std::vector<double>;

TEST(Parser, ParsesIntegerLists) {
    EXPECT_EQ(Parser::ParseCommaConfig("1,2,3"), Ints({1, 2, 3}));
    EXPECT_EQ(Parser::ParseCommaConfig("7"), Ints({7}));
    // Spaces around a piece and a leading plus sign are accepted.
    EXPECT_EQ(Parser::ParseCommaConfig(" 4, -5 ,+6 "), Ints({4, -5, 6}));
    // Both ends of the 32-bit range fit; 2147483648 is among the failures below.
    EXPECT_EQ(Parser::ParseCommaConfig("2147483647,-2147483648"), Ints({2147483647, -2147483648}));
}

TEST(Parser, ParsesDoubleListsWithExponents) {
    EXPECT_EQ(Parser::ParseDoubleCommaConfig("1,8000,8.375E+15"), Doubles({1, 8000, 8.375e15}));
    EXPECT_EQ(Parser::ParseDoubleCommaConfig("8.4292E+15, 0.25,-1.5e-3"),
              Doubles({8.4292e15, 0.25, -1.5e-3}));
}

// Any bad piece fails the whole list, so a caller never half-applies a malformed remote value.
TEST(Parser, MalformedListsFail) {
    for (const char* text :
         {"", " ", "1,2,", ",1", "1,,2", "1,x", "1;2", "2147483648", "1.5", "1e3", "0x10"}) {
        EXPECT_EQ(Parser::ParseCommaConfig(text), std::nullopt) << '"' << text << '"';
    }
    // A number too large for a double, a non-finite name or trailing characters fail the list as
    // surely as an empty piece.
    for (const char* text : {"", "1.5,", "1,,2", "1.5.2", "1e400", "NaN", "1,Infinity", "1 2", "1,5f"}) {
        EXPECT_EQ(Parser::ParseDoubleCommaConfig(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Parser, CommaDecimalLocaleChangesNothing) {
    Testing::CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale is installed";
    }
    EXPECT_EQ(Parser::ParseDoubleCommaConfig("1,8000,8.375E+15"), Doubles({1, 8000, 8.375e15}));
    // Still two numbers, not one and a half.
    EXPECT_EQ(Parser::ParseDoubleCommaConfig("1,5"), Doubles({1, 5}));
    EXPECT_EQ(Parser::ParseDoubleCommaConfig("2.5,"), std::nullopt);
    EXPECT_EQ(Parser::ParseCommaConfig("1,2"), Ints({1, 2}));
}

}  // namespace
}  // namespace Utils
