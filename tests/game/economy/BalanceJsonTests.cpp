/*
 * Checks how JSON texts and comma lists turn into typed balance tables. Parse matches record
 * fields by name, turns object keys into numbers or enumeration values, and leaves compiled values
 * where the text has no field. When a text does not fit, the result is empty and the optional
 * error string names the place, built up from indices, field names and quoted keys. ParseLevelSet
 * and ParseDoubleList do the same job for comma lists, with an empty result for a bad item.
 */
#include "game/core/economy/configuration/BalanceJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/economy/configuration/BalanceTables.h"
#include "game/core/economy/configuration/ExperienceParameters.h"
#include "game/core/economy/configuration/FieldBalanceParameters.h"

namespace Core::Economy::Configuration {
namespace {

using Gameplay::Managers::ManagerBoosterType;
using Gameplay::Managers::ManagerQuality;

TEST(BalanceJsonTest, RecordsReadByFieldNameAndKeepCompiledValuesForMissingFields) {
    const auto fields = BalanceJson::Parse<std::vector<FieldBalanceParameters>>(R"([
        {"baseVegetablePrice": 10, "baseUpgradePrice": 2e3,
         "parameters": {"10": {"growthRate": 1.18, "multiplier": 2}, "1": {"growthRate": 1.1, "unknown": 5}}},
        {"baseVegetablePrice": 3, "baseUpgradePrice": null}
    ])");
    // Neither the unknown field in entry "1" nor the null price makes the parse fail.
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2u);
    const FieldBalanceParameters& first = (*fields)[0];
    EXPECT_EQ(first.baseUpgradePrice, 2000.0);
    // Document order, not key order: "10" stays first.
    ASSERT_EQ(first.parameters.size(), 2u);
    EXPECT_EQ(first.parameters[0].first, 10);
    EXPECT_EQ(first.parameters[1].first, 1);
    // Float fields are floats: widened, 1.18 is not the double 1.18.
    EXPECT_EQ(static_cast<double>(first.parameters[0].second.growthRate), static_cast<double>(1.18f));
    // Missing from the text, so it keeps its compiled 0.
    EXPECT_EQ(first.parameters[0].second.upgradesGrowthRate, 0.0f);
    EXPECT_EQ((*fields)[1].baseUpgradePrice, 0.0);
    EXPECT_TRUE((*fields)[1].parameters.empty());
}

TEST(BalanceJsonTest, APresentDictionaryReplacesTheCompiledOne) {
    // One field is given and the others keep their compiled values, including the five activities.
    const auto partial = BalanceJson::Parse<ExperienceParameters>(R"({"maxExperiencePoints": 400})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->maxExperiencePoints, 400);
    EXPECT_EQ(partial->minRankSeconds, 100);
    EXPECT_EQ(partial->passiveBonusDivisor, 5.0f);
    EXPECT_EQ(partial->activities.size(), 5u);

    // Dictionaries are not merged: naming one activity drops the five compiled ones and leaves a
    // single entry.
    const auto replaced = BalanceJson::Parse<ExperienceParameters>(R"({"activities": {"cartonTap": 7}})");
    ASSERT_TRUE(replaced);
    ASSERT_EQ(replaced->activities.size(), 1u);
    EXPECT_EQ(replaced->activities[0].first, Enums::ExperienceActivity::CartonTap);
    EXPECT_EQ(replaced->activities[0].second, 7.0f);
}

TEST(BalanceJsonTest, KeysParseAsNumbersAndEnumerationNames) {
    const auto offers = BalanceJson::Parse<PassiveOffersTable>(
        R"({"4.00e+01": {"window": "a"}, "2.00e+02": {"window": "b", "module": "gift"}, "40": {"window": "c"}})");
    ASSERT_TRUE(offers);
    // "40" is the same double as "4.00e+01": one entry, in the first place, with the last value.
    ASSERT_EQ(offers->size(), 2u);
    EXPECT_EQ((*offers)[0].first, 40.0);
    EXPECT_EQ((*offers)[0].second.window, "c");
    // Neither "40" entry names a module, and an optional field that is missing stays empty.
    EXPECT_FALSE((*offers)[0].second.module);
    EXPECT_EQ((*offers)[1].second.module, "gift");

    const auto colors = BalanceJson::Parse<BoostersColorsTable>(R"({"2": "blue", "2.5": "teal"})");
    ASSERT_TRUE(colors);
    // 2.5 has an exact float form, so the key can be compared without a tolerance.
    EXPECT_EQ((*colors)[1].first, 2.5f);

    const auto boosters = BalanceJson::Parse<ManagersBoostersTable>(
        R"({"fields_managers": {"moreCrops": {"legendary": 5, "common": 2}}})");
    ASSERT_TRUE(boosters);
    const auto& moreCrops = (*boosters)[0].second[0];
    // Enumeration keys are written in the text with a small first letter, "moreCrops" for
    // MoreCrops. The qualities keep document order, so legendary comes before common.
    EXPECT_EQ(moreCrops.first, ManagerBoosterType::MoreCrops);
    EXPECT_EQ(moreCrops.second[0].first, ManagerQuality::Legendary);
    EXPECT_EQ(moreCrops.second[1].first, ManagerQuality::Common);
}

TEST(BalanceJsonTest, TextsThatDoNotMakeTheTableNameThePlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The place runs from the outside in: index, field, quoted key, field. 1e300 fits a double but
    // not a float, and has to be refused rather than become infinity. A text with the wrong shape
    // at the top has no path yet, so its message says what was expected.
    const Case cases[] = {
        {R"([{"parameters": {"1": {"growthRate": "fast"}}}])", "[0].parameters[\"1\"].growthRate"},
        {R"([{"parameters": {"one": {}}}])", "[0].parameters[\"one\"]"},
        {R"([{"parameters": []}])", "[0].parameters"},
        {R"([{"parameters": {"1": {"growthRate": 1e300}}}])", "[0].parameters[\"1\"].growthRate"},
        {R"({"baseVegetablePrice": 1})", "expected an array"},
        {R"([{"baseVegetablePrice": 1},])", "parse error"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(BalanceJson::Parse<std::vector<FieldBalanceParameters>>(c.text, &error));
        // Only the place is looked for, so the rest of the message can be reworded.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }

    std::string error;
    // A key that names no known quality fails the whole table instead of being skipped.
    EXPECT_FALSE(BalanceJson::Parse<ManagersQualityTable>(R"({"epic": {}})", &error));
    // A fraction in an integer field is refused, not cut down to 2. The two indices are the
    // location and the position in its list.
    EXPECT_FALSE(BalanceJson::Parse<PerLocation<FieldAdCounter>>(R"([[{"adsToUnlock": 2.5}]])", &error));
    EXPECT_NE(error.find("[0][0].adsToUnlock"), std::string::npos) << error;
}

TEST(BalanceJsonTest, IntegerListsBecomeSetsAndDoubleListsStayLists) {
    // The second 10 and the second 4 drop out, which leaves three levels.
    EXPECT_EQ(BalanceJson::ParseLevelSet("10,4,10,15,4"), (LevelSet{10, 4, 15}));
    // A double list keeps its repeated 1 and its order, so positions in the text stay positions in
    // the result.
    EXPECT_EQ(BalanceJson::ParseDoubleList("1,8.375E+15,1"), (std::vector<double>{1, 8.375e15, 1}));
    std::string error;
    // A comma at the end is an error and not an empty item to be ignored.
    EXPECT_FALSE(BalanceJson::ParseLevelSet("4,15,", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(BalanceJson::ParseDoubleList("1,x"));
}

}  // namespace
}  // namespace Core::Economy::Configuration
