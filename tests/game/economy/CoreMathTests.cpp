/*
 * Checks how level tables are built from a base value and a list of brackets, and how threshold
 * lists turn into step counts. Index i of a returned table holds level i + 1, which is why the
 * expectations sit one below the level they speak of. A level that is a bracket key multiplies the
 * previous value by the bracket's multiplier instead of the growth rate, and later levels grow at
 * that bracket's rate. Comparisons are mostly exact, so the order of the double multiplications
 * matters.
 */
#include "game/core/economy/CoreMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/economy/configuration/BalanceJson.h"
#include "game/core/economy/configuration/FarmBalanceParameters.h"
#include "game/economy/TestBalanceTexts.h"

namespace Core::Economy {
namespace {

using Configuration::BracketTable;
using Configuration::CartonsParam;
using Configuration::MultiplicableBalanceParameters;

// The fixed upgradesGrowthRate takes no part in the values expected below; they follow from growth
// and multiplier alone.
MultiplicableBalanceParameters Bracket(float growth, float multiplier) {
    MultiplicableBalanceParameters bracket;
    bracket.growthRate = growth;
    bracket.upgradesGrowthRate = 1.5f;
    bracket.multiplier = multiplier;
    return bracket;
}

TEST(CoreMathTest, DefaultFarmCapacityWidensFloatRatesAndJumpsAtBrackets) {
    const auto farm = Configuration::BalanceJson::Parse<Configuration::FarmBalanceParameters>(
        EconomyTests::TestBalanceTexts::ContentFile("farm_params"));
    ASSERT_TRUE(farm);
    const auto capacity = CoreMath::CalculateValuesRange(farm->parameters, farm->baseTractorCapacity, 800);

    ASSERT_EQ(capacity.size(), 800u);
    EXPECT_EQ(capacity[0], 400.0);
    // 1.18 as a float is 1.1799999475...; a double rate would give exactly 472.
    EXPECT_EQ(capacity[1], 400.0 * static_cast<double>(1.18f));
    EXPECT_NEAR(capacity[1], 471.99998, 1e-5);
    EXPECT_NEAR(capacity[2], 556.95995, 1e-5);
    // Level 10 is a bracket: it doubles level 9 with no growth on top, and growth resumes at level
    // 11.
    EXPECT_EQ(capacity[9], 2.0 * capacity[8]);
    EXPECT_EQ(capacity[10], capacity[9] * static_cast<double>(1.18f));
}

TEST(CoreMathTest, BracketsAtTheCapStillJumpAndBracketsAboveItAreIgnored) {
    const BracketTable<MultiplicableBalanceParameters> brackets{
        {1, Bracket(1.5f, 1)}, {5, Bracket(2, 3)}, {6, Bracket(10, 100)}};
    // From 2 the levels run 2, 3, 4.5, 6.75, then 6.75 * 3 = 20.25 at level 5, which is both the
    // cap and a bracket.
    const auto values = CoreMath::CalculateValuesRange(brackets, 2, 5);

    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[3], 2 * 1.5 * 1.5 * 1.5);
    EXPECT_EQ(values[4], values[3] * 3);
}

TEST(CoreMathTest, TheFirstBracketInDocumentOrderSuppliesTheStartingRate) {
    // Key 3 comes first in the document: its rate runs from level 2, and it still jumps at level 3.
    const BracketTable<MultiplicableBalanceParameters> brackets{{3, Bracket(2, 10)}, {1, Bracket(7, 1)}};
    const auto values = CoreMath::CalculateValuesRange(brackets, 1, 4);

    // Levels 2 to 4 are 1 * 2, 2 * 10 and 20 * 2; the rate of 7 would have given 140 at the end.
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(values[2], 20.0);
    // The entry at key 1 is not the first one, so its rate is never used.
    EXPECT_EQ(values[3], 40.0);
}

TEST(CoreMathTest, CartonCurvesFollowTheSameRule) {
    const BracketTable<CartonsParam> brackets{{1, {1.2f, 1}}, {3, {1.1f, 1.9f}}};
    const auto values = CoreMath::CalculateValuesRange(brackets, 50, 4);

    EXPECT_EQ(values[1], 50 * static_cast<double>(1.2f));
    EXPECT_EQ(values[2], values[1] * static_cast<double>(1.9f));
    EXPECT_EQ(values[3], values[2] * static_cast<double>(1.1f));
}

TEST(CoreMathTest, TinyCapsKeepOneEntryAndEmptyBracketsAreRefused) {
    const BracketTable<MultiplicableBalanceParameters> brackets{{1, Bracket(2, 1)}};
    // Level 1 is present even for a cap of 0, so a caller can read the first entry.
    EXPECT_EQ(CoreMath::CalculateValuesRange(brackets, 9, 1), std::vector<double>{9});
    EXPECT_EQ(CoreMath::CalculateValuesRange(brackets, 9, 0), std::vector<double>{9});
    EXPECT_THROW(CoreMath::CalculateValuesRange(BracketTable<MultiplicableBalanceParameters>{}, 9, 10),
                 std::invalid_argument);
}

TEST(CoreMathTest, IncrementalRangeCountsThresholdsReached) {
    const Configuration::LevelSet seeds{1,   5,   10,  15,  20,  25,  30,  40,  50,  60,  70,  85,  100,
                                        120, 140, 160, 180, 200, 225, 250, 275, 300, 325, 350, 375, 400};
    // With a threshold at 1, an entry is base - 1 + thresholds reached: level 5 gives 5 - 1 + 2 =
    // 6, and level 400 gives 5 - 1 + 26 = 30.
    const auto table = CoreMath::CalculateIncrementalRange(seeds, 5, 600);
    ASSERT_EQ(table.size(), 600u);
    EXPECT_EQ(table[0], 5);
    EXPECT_EQ(table[3], 5);
    EXPECT_EQ(table[4], 6);
    EXPECT_EQ(table[9], 7);
    EXPECT_EQ(table[399], 30);
    EXPECT_EQ(table[599], 30);

    // Without a threshold at 1 the table starts one below the base; thresholds past the cap count nowhere.
    const auto workers = CoreMath::CalculateIncrementalRange({4, 15, 200}, 1, 100);
    EXPECT_EQ(workers[2], 0);
    EXPECT_EQ(workers[3], 1);
    EXPECT_EQ(workers[14], 2);
    EXPECT_EQ(workers[99], 2);
}

}  // namespace
}  // namespace Core::Economy
