/*
 * Tests parsing and writing JSON text, then reading single fields into typed variables. TryParse
 * reports bad text through an empty result and an optional message. ReadField returns false for a
 * missing or null field and throws JsonFieldError for a wrong type, while TryReadField returns a
 * status instead. In the failing reads checked here, the caller's variable keeps its earlier
 * value.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonFieldError.h"
#include "engine/json/JsonRead.h"

namespace Engine {
namespace {

struct Reward {
    std::string item;
    int amount = 0;
};

// Found by the JSON library through the argument's namespace, which lets ReadField fill a Reward.
// A missing key makes at() throw, and by then item may already be written.
void from_json(const Json& json, Reward& reward) {
    json.at("item").get_to(reward.item);
    json.at("amount").get_to(reward.amount);
}

TEST(Json, ParseKeepsDocumentOrderAndTextIsCompact) {
    const auto json = TryParse(R"({ "zeta": 1, "alpha": [true, null], "mid": { "y": 2.5, "x": "s" } })");
    ASSERT_TRUE(json);
    EXPECT_EQ(ToText(*json), R"({"zeta":1,"alpha":[true,null],"mid":{"y":2.5,"x":"s"}})");
}

TEST(Json, ParseFailuresReportAndNeverThrow) {
    // Besides broken syntax, the list has a byte that is not valid UTF-8 and a complete object
    // followed by extra text.
    const std::vector<std::string> bad = {"",        "{", R"({"a": 1,})", "[1, 2", "nul", "{\"a\": \"\xff\"}",
                                          "{} extra"};
    for (const std::string& text : bad) {
        std::string error;
        EXPECT_FALSE(TryParse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FALSE(TryParse(text)) << text;
    }
    std::string error;
    // The stray word stands on the third line of the text, and the message has to say so.
    TryParse("{\n  \"a\": 1,\n  oops\n}", &error);
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(Json, ToTextReplacesInvalidUtf8InsteadOfThrowing) {
    const Json json = {{"name", std::string("a\xff")}};
    // The byte 0xFF can't occur in UTF-8, so it is written as U+FFFD, which is EF BF BD in bytes.
    EXPECT_EQ(ToText(json), "{\"name\":\"a\xEF\xBF\xBD\"}");
}

TEST(JsonRead, MissingOrNullKeepsTheCompiledValue) {
    const Json json = *TryParse(R"({"present": 3, "empty": null})");
    int value = 42;
    EXPECT_FALSE(ReadField(json, "absent", value));
    EXPECT_FALSE(ReadField(json, "empty", value));
    // A default Json is null, and reading a field from it counts as missing, not as an error.
    EXPECT_FALSE(ReadField(Json(), "present", value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(ReadField(json, "present", value));
    EXPECT_EQ(value, 3);
}

TEST(JsonRead, ReadsEachTypeItIsAskedFor) {
    const Json json = *TryParse(R"({"b": true, "i": -7, "big": 9000000000, "whole": 5.0, "f": 0.1, "d": 1e308,
        "n": 12, "s": "text", "list": [1, 2], "reward": {"item": "seeds", "amount": 3}, "raw": {"k": 1}})");
    bool b = false;
    int i = 0;
    std::int64_t big = 0;
    int whole = 0;
    float f = 0;
    double d = 0;
    double n = 0;
    std::string s;
    std::vector<int> list;
    Reward reward;
    Json raw;
    EXPECT_TRUE(ReadField(json, "b", b) && b);
    EXPECT_TRUE(ReadField(json, "i", i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(ReadField(json, "big", big));
    EXPECT_EQ(big, 9'000'000'000);
    // A number written as 5.0 has no fraction, so it fits an int; 2.5 is refused in the next test.
    EXPECT_TRUE(ReadField(json, "whole", whole));
    EXPECT_EQ(whole, 5);
    EXPECT_TRUE(ReadField(json, "f", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(ReadField(json, "d", d));
    EXPECT_EQ(d, 1e308);
    EXPECT_TRUE(ReadField(json, "n", n));
    EXPECT_EQ(n, 12.0);
    EXPECT_TRUE(ReadField(json, "s", s));
    EXPECT_EQ(s, "text");
    EXPECT_TRUE(ReadField(json, "list", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ReadField(json, "reward", reward));
    EXPECT_EQ(reward.item, "seeds");
    EXPECT_EQ(reward.amount, 3);
    EXPECT_TRUE(ReadField(json, "raw", raw));
    EXPECT_EQ(ToText(raw), R"({"k":1})");
}

TEST(JsonRead, WrongTypesThrowNamingTheKeyOrReportWithoutThrowing) {
    const Json json = *TryParse(R"({"s": "7", "big": 9000000000, "neg": -1, "half": 2.5, "n": 1,
        "reward": {"item": "seeds"}, "list": [1, "x"]})");
    struct Case {
        const char* key;
        const char* expectedInMessage;
    };
    // The type of the first argument picks the type to read, and its value is the one that must
    // survive. The copy taken before the read is compared at the end.
    auto expectThrow = [&](auto out, const char* key, const char* fragment) {
        SCOPED_TRACE(key);
        const auto before = out;
        try {
            ReadField(json, key, out);
            ADD_FAILURE() << "no throw";
        } catch (const JsonFieldError& e) {
            EXPECT_EQ(e.Key(), key);
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
        EXPECT_TRUE(out == before);
    };
    expectThrow(int{4}, "s", "found string");
    expectThrow(int{4}, "big", "out of range");
    // -1 is a proper integer but has no place in an unsigned type, so the complaint is about range
    // and not about type.
    expectThrow(std::uint32_t{4}, "neg", "out of range");
    expectThrow(int{4}, "half", "expected an integer");
    expectThrow(false, "n", "expected a boolean");
    expectThrow(std::string("x"), "n", "expected a string");
    expectThrow(0.5, "s", "expected a number");
    expectThrow(Reward{}.amount, "reward", "expected an integer");
    // The first element would convert and the second is text. The vector must still hold its 9, so
    // a partly read list may not reach the caller.
    expectThrow(std::vector<int>{9}, "list", "");

    Reward reward{"kept", 1};
    std::string error;
    // The reward is present but lacks its amount. That counts as a wrong type and not as a missing
    // field, and the item "seeds" must not replace "kept".
    EXPECT_EQ(TryReadField(json, "reward", reward, &error), FieldRead::WrongType);
    EXPECT_EQ(reward.item, "kept");
    EXPECT_NE(error.find("amount"), std::string::npos) << error;
    int value = 1;
    EXPECT_EQ(TryReadField(json, "n", value), FieldRead::Read);
    EXPECT_EQ(TryReadField(json, "none", value), FieldRead::Missing);
    // An array has no keys to look up, so it is reported as a wrong type, unlike the null document
    // above.
    EXPECT_EQ(TryReadField(Json::array({1}), "n", value, &error), FieldRead::WrongType);
    EXPECT_NE(error.find("array"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine
