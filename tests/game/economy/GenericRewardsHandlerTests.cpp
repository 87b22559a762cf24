/*
 * Checks the diamonds a level upgrade earns by crossing milestones. The handler under test comes
 * from the fixture's FieldMath, so SetLevel on that field moves the level from which GetReward
 * counts up to its argument. GetReward pays one amount per milestone crossed, and one amount when
 * none is crossed. The size of that amount depends on the remote config and on the prestige of the
 * current location.
 */
#include "game/core/economy/GenericRewardsHandler.h"

#include <gtest/gtest.h>

#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/ShopMath.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/EconomyGame.h"

namespace Core::Economy {
namespace {

using Modules::SaveModule;

// The first field's milestones as shipped: 10, 25, 50, 100, 200, 300, 400, 500, 600.
struct GenericRewardsHandlerTest : ::testing::Test {
    // The order of these members matters: field points into game, and rewards refers to the
    // handler that field hands out.
    EconomyTests::EconomyGame game;
    FieldMath field{&game.Field(0)};
    const IRewardsHandler& rewards = field.RewardsHandler();
};

TEST_F(GenericRewardsHandlerTest, TheMilestonesAreTheBracketLevelsAfterTheFirst) {
    const auto& handler = dynamic_cast<const GenericRewardsHandler&>(rewards);
    EXPECT_EQ(handler.RewardLevels(), (std::vector<int>{10, 25, 50, 100, 200, 300, 400, 500, 600}));
}

TEST_F(GenericRewardsHandlerTest, EveryCrossedMilestonePaysAndAnUpgradeNeverPaysLessThanOne) {
    EXPECT_EQ(rewards.AmountOfDiamonds(), 3.0);
    field.SetLevel(8);
    // From level 8, going to 28 crosses 10 and 25, so 2 x 3 = 6. Going to 9 crosses nothing and
    // still pays 3; going to 600 crosses all nine, so 27.
    EXPECT_EQ(rewards.GetReward(28), 6.0);
    EXPECT_EQ(rewards.GetReward(10), 3.0);
    EXPECT_EQ(rewards.GetReward(9), 3.0);
    EXPECT_EQ(rewards.GetReward(600), 27.0);
    field.SetLevel(10);
    EXPECT_EQ(rewards.GetReward(24), 3.0);  // the milestone at the current level is already paid

    SDK::RemoteConfig::UpgradesDiamondReward.SetValue(5);
    field.SetLevel(8);
    EXPECT_EQ(rewards.GetReward(28), 10.0);
}

TEST_F(GenericRewardsHandlerTest, ProgressRunsFromThePreviousMilestoneToTheNext) {
    struct Case {
        int level, next, previous;
        float progress;
    };
    const auto& handler = dynamic_cast<const GenericRewardsHandler&>(rewards);
    // Progress is (level - previous) / (next - previous): level 17 gives (17 - 10) / (25 - 10) =
    // 7/15. Below the first milestone, previous counts as 0.
    for (const Case& c : {Case{1, 10, 0, 0.1f}, Case{5, 10, 0, 0.5f}, Case{10, 25, 10, 0.0f},
                          Case{17, 25, 10, 7.0f / 15.0f}, Case{599, 600, 500, 0.99f}}) {
        field.SetLevel(c.level);
        EXPECT_EQ(rewards.NextRewardLevel(), c.next) << "level " << c.level;
        EXPECT_EQ(handler.PreviousRewardLevel(), c.previous) << "level " << c.level;
        EXPECT_FLOAT_EQ(rewards.NextRewardProgress(), c.progress) << "level " << c.level;
        EXPECT_TRUE(rewards.HasAnyRewardsLeft());
    }
}

TEST_F(GenericRewardsHandlerTest, NothingIsLeftAtAndPastTheLastMilestone) {
    for (const int level : {600, 650}) {
        field.SetLevel(level);
        EXPECT_EQ(rewards.NextRewardLevel(), 0);
        EXPECT_FALSE(rewards.HasAnyRewardsLeft());
        EXPECT_EQ(rewards.GetReward(level + 10), 3.0);
    }
}

TEST_F(GenericRewardsHandlerTest, AfterAPrestigeEachMilestonePaysOne) {
    EconomyTests::EconomyGame::Prestige();
    field.SetLevel(8);
    EXPECT_EQ(rewards.AmountOfDiamonds(), 1.0);
    EXPECT_EQ(rewards.GetReward(28), 2.0);
    EXPECT_EQ(rewards.GetReward(9), 1.0);

    // A shop pays by the prestige of whichever farm location is current.
    ShopMath shop(0, "bakery");
    EXPECT_EQ(shop.RewardsHandler().AmountOfDiamonds(), 1.0);
    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(shop.RewardsHandler().AmountOfDiamonds(), 3.0);
}

TEST_F(GenericRewardsHandlerTest, AnElementWithoutMilestonesHasNoneLeftAndNoProgress) {
    // The first level of a list is no milestone, so {1} has as little to reach as an empty list.
    // With no next milestone progress reads 0, and GetReward still pays its minimum.
    const GenericRewardsHandler single(field, {1});
    const GenericRewardsHandler empty(field, {});
    for (const GenericRewardsHandler* handler : {&single, &empty}) {
        EXPECT_FALSE(handler->HasAnyRewardsLeft());
        EXPECT_EQ(handler->NextRewardProgress(), 0.0f);
        EXPECT_EQ(handler->GetReward(100), 3.0);
    }
}

}  // namespace
}  // namespace Core::Economy
