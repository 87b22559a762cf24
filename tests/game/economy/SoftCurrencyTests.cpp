/*
 * Follows the two amounts a wallet keeps, the real one and the displayed one, and when each of
 * them moves. A spend lowers both here, while Add moves the display only if its second argument is
 * true. The real amount also goes to the global save under the currency's key.
 */
#include "game/core/SoftCurrency.h"

#include <gtest/gtest.h>

#include "game/GameTestFolder.h"
#include "game/core/modules/SaveModule.h"

namespace Core {
namespace {

struct SoftCurrencyTest : ::testing::Test {
    GameTests::GameTestFolder folder;
};

TEST_F(SoftCurrencyTest, ANewPlayerStartsWithTenAndDisplaysIt) {
    SoftCurrency coins("coins");
    EXPECT_EQ(coins.SaveKey(), "current_coins");
    EXPECT_EQ(coins.Current(), 10.0);
    EXPECT_EQ(coins.Displayed(), 10.0);
}

TEST_F(SoftCurrencyTest, SpendRefusesNonPositiveAndShortAmountsAndTakesTheExactBalance) {
    SoftCurrency coins("coins");
    int realChanges = 0;
    coins.OnCurrentAmountChange.Add([&] { ++realChanges; });
    // A refusal must leave both the balance and the change event alone; 10.5 is refused because
    // only 10 is there.
    for (double refused : {0.0, -5.0, 10.5}) {
        EXPECT_FALSE(coins.Spend(refused)) << refused;
    }
    EXPECT_EQ(realChanges, 0);
    EXPECT_EQ(coins.Current(), 10.0);
    EXPECT_TRUE(coins.Spend(10.0));
    EXPECT_EQ(coins.Current(), 0.0);
    EXPECT_EQ(coins.Displayed(), 0.0);
}

TEST_F(SoftCurrencyTest, AddWithoutRefreshLeavesTheDisplayToTheEffect) {
    SoftCurrency dollars("dollars");
    int displayedChanges = 0;
    dollars.OnDisplayedAmountChange.Add([&] { ++displayedChanges; });
    dollars.Add(100.0, false);
    EXPECT_EQ(dollars.Current(), 110.0);
    EXPECT_EQ(dollars.Displayed(), 10.0);
    EXPECT_EQ(displayedChanges, 0);
    dollars.Add(5.0, true);
    // The display grows by the amount added and does not catch up with the real balance: 10 + 5 =
    // 15, against 115.
    EXPECT_EQ(dollars.Displayed(), 15.0);
    // A negative amount is ignored, so Add cannot be used to take money.
    dollars.Add(-3.0, true);
    EXPECT_EQ(dollars.Current(), 115.0);
    EXPECT_EQ(Modules::SaveModule::LoadGlobalValue<double>("current_dollars", 0.0), 115.0);
}

}  // namespace
}  // namespace Core
