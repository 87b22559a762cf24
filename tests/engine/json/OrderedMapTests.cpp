/*
 * Checks reading a JSON object into a map that keeps document order, and converting dates and
 * spans to JSON and back. Text is parsed first, then ReadOrderedMap converts the values and,
 * through a key parser where they aren't strings, the keys. A bad key or value surfaces as a
 * JsonFieldError that carries the offending key.
 */
#include "engine/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/json/JsonKeys.h"
#include "engine/json/TimeJson.h"

namespace Engine {
namespace {

TEST(OrderedMap, ReadsDictionaryKeysInDocumentOrder) {
    const Json json = *TryParse(R"({"4.00e+01": 1, "1.5e+00": 2, "1e+03": 3, "4e1": 4})");
    const auto map = ReadOrderedMap<double, int>(json, ParseDoubleKey);
    ASSERT_EQ(map.size(), 3u);
    // Both "4.00e+01" and "4e1" parse to 40, so the later value, 4, wins but stays in the first
    // one's slot, leaving three entries.
    EXPECT_EQ(map[0], (std::pair<double, int>(40.0, 4)));
    EXPECT_EQ(map[1], (std::pair<double, int>(1.5, 2)));
    EXPECT_EQ(map[2], (std::pair<double, int>(1000.0, 3)));
    ASSERT_NE(Find(map, 1000.0), nullptr);
    EXPECT_EQ(*Find(map, 1000.0), 3);
    EXPECT_EQ(Find(map, 7.0), nullptr);

    auto levels = ReadOrderedMap<int, std::string>(*TryParse(R"({"10": "b", "2": "a"})"), ParseIntKey<int>);
    *Find(levels, 2) = "changed";
    EXPECT_EQ(levels, (OrderedMap<int, std::string>{{10, "b"}, {2, "changed"}}));

    const auto counters =
        ReadOrderedMap<std::string, std::int64_t>(*TryParse(R"({"z": 1, "a": 9000000000})"));
    EXPECT_EQ(counters, (OrderedMap<std::string, std::int64_t>{{"z", 1}, {"a", 9'000'000'000}}));
    // A default-constructed Json reads as an empty map, whereas an empty array throws in the next
    // test.
    EXPECT_TRUE((ReadOrderedMap<std::string, int>(Json())).empty());
}

TEST(OrderedMap, BadKeysAndValuesThrowNamingTheKey) {
    try {
        ReadOrderedMap<int, int>(*TryParse(R"({"1": 1, "two": 2})"), ParseIntKey<int>);
        ADD_FAILURE() << "no throw";
    } catch (const JsonFieldError& e) {
        EXPECT_EQ(e.Key(), "two");
    }
    try {
        ReadOrderedMap<std::string, int>(*TryParse(R"({"a": 1, "b": "x"})"));
        ADD_FAILURE() << "no throw";
    } catch (const JsonFieldError& e) {
        EXPECT_EQ(e.Key(), "b");
    }
    EXPECT_THROW((ReadOrderedMap<std::string, int>(Json::array())), JsonFieldError);
}

TEST(TimeJson, DatesAndSpansRoundTripToTheTick) {
    // The odd tick count would show any rounding in the text form; the span is negative to cover
    // the sign.
    const DateTime date = DateTime(2024, 5, 6, 7, 8, 9).AddTicks(1234567);
    const TimeSpan span = TimeSpan::FromTicks(-987654321);
    const Json json = {{"end", date}, {"left", span}};
    const Json back = *TryParse(ToText(json));
    EXPECT_EQ(back["end"].get<DateTime>(), date);
    EXPECT_EQ(back["left"].get<TimeSpan>(), span);
    DateTime read = DateTime::Max();
    EXPECT_TRUE(ReadField(back, "end", read));
    EXPECT_EQ(read, date);
}

}  // namespace
}  // namespace Engine
