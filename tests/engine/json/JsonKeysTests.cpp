/*
 * Checks the strict parsing of object keys into integers, reals and enum values, where text that
 * doesn't match in full gives nullopt. The last test repeats number parsing, and JSON reading and
 * writing, under a C locale with a decimal comma, since the results must not depend on it.
 */
#include "engine/json/JsonKeys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace Engine {
namespace {

enum class Quality { Common, Rare, Legendary };

// One table serves both directions, from text to value and from value to name.
constexpr EnumName<Quality> kQualityNames[] = {
    {"common", Quality::Common}, {"rare", Quality::Rare}, {"legendary", Quality::Legendary}};

TEST(JsonKeys, IntegerKeys) {
    EXPECT_EQ(ParseIntKey("10"), 10);
    EXPECT_EQ(ParseIntKey("-3"), -3);
    EXPECT_EQ(ParseIntKey("0"), 0);
    // Too large for a 32-bit int, so it needs the wider type; the same text is among the rejected
    // ones below, where the default type is used.
    EXPECT_EQ(ParseIntKey<std::int64_t>("9000000000"), 9'000'000'000);
    for (const char* bad : {"", " 1", "1 ", "+1", "1.5", "1e2", "abc", "9000000000", "0x10"}) {
        EXPECT_EQ(ParseIntKey(bad), std::nullopt) << bad;
    }
}

TEST(JsonKeys, RealKeysAcceptPlainAndExponentForms) {
    EXPECT_EQ(ParseDoubleKey("4.00e+01"), 40.0);
    EXPECT_EQ(ParseDoubleKey("4.00E+01"), 40.0);
    EXPECT_EQ(ParseDoubleKey("1.5e-3"), 0.0015);
    EXPECT_EQ(ParseDoubleKey("2"), 2.0);
    EXPECT_EQ(ParseDoubleKey("-2.5"), -2.5);
    EXPECT_EQ(ParseFloatKey("0.1"), 0.1f);
    EXPECT_EQ(ParseFloatKey("2"), 2.0f);
    EXPECT_EQ(ParseFloatKey("4.00e+01"), 40.0f);
    // The whole key must be a finite number in plain form: "2.5x" has text left over, and "1e999"
    // is beyond the range of a double.
    for (const char* bad : {"", "2,5", " 2", "2.5x", "inf", "nan", "-inf", "1e999", "+2", "e5"}) {
        EXPECT_EQ(ParseDoubleKey(bad), std::nullopt) << bad;
        EXPECT_EQ(ParseFloatKey(bad), std::nullopt) << bad;
    }
}

TEST(JsonKeys, EnumKeysMatchTheCamelCaseNamesExactly) {
    EXPECT_EQ(ParseEnumKey("common", kQualityNames), Quality::Common);
    EXPECT_EQ(ParseEnumKey("legendary", kQualityNames), Quality::Legendary);
    EXPECT_EQ(ParseEnumKey("Rare", kQualityNames), std::nullopt);
    EXPECT_EQ(ParseEnumKey("", kQualityNames), std::nullopt);
    EXPECT_EQ(EnumKeyName(Quality::Rare, kQualityNames), "rare");
}

// Puts the C locale back even when a check fails.
class CommaDecimalLocale : public ::testing::Test {
protected:
    // Locale names differ between systems, so several are tried and the decimal point is checked
    // as well. Returning early leaves the found locale active for the test.
    void SetUp() override {
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no comma-decimal locale is installed";
    }
    // The locale belongs to the whole process and would otherwise leak into later tests.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaDecimalLocale, NumbersStayInvariant) {
    EXPECT_EQ(ParseDoubleKey("2.5"), 2.5);
    EXPECT_EQ(ParseFloatKey("4.00e+01"), 40.0f);
    EXPECT_EQ(ParseDoubleKey("2,5"), std::nullopt);
    const auto json = TryParse(R"({"rate": 2.5, "list": [0.25]})");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["rate"].get<double>(), 2.5);
    EXPECT_EQ(ToText(*json), R"({"rate":2.5,"list":[0.25]})");
}

}  // namespace
}  // namespace Engine
