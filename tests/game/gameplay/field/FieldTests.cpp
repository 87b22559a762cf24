/*
 * Plays a full game session to check how fields are bought with coins, diamonds or watched ads.
 * The fixture brings the session to its ready state before each test, and fields are then fetched
 * through the shared references. A test acts by a tap, a direct call on the field or a callback on
 * its view, then reads the outcome from the field and its view. Values written to the save decide
 * which way of buying is open, so they are written before the check that depends on them.
 */
#include "game/gameplay/farm/field/Field.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/FieldView.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

struct FieldTest : ::testing::Test {
    GameTests::GameSession game;
    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }
    static Field& At(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    static void GiveCoins(double amount) {
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(amount, true);
    }
    static int AdsToUnlock(int number) {
        return Core::Game::Economy()
            .FieldsAdCounters()
            .at(0)
            .at(static_cast<std::size_t>(number))
            .adsToUnlock;
    }
};

TEST_F(FieldTest, OnlyTheFirstFieldOfTheFirstLocationAtPrestigeZeroIsForCoinsAlone) {
    // A row holds location, field number, prestige and the expected answer, which serves for
    // diamonds and ads alike. {0, 1, 0, true} says that field 1 of location 0 can be had both ways
    // without any prestige.
    for (const auto& [location, number, prestige, diamonds] :
         {std::tuple{0, 0, 0, false}, {0, 1, 0, true}, {1, 0, 0, true}, {0, 0, 1, true}, {2, 5, 3, true}}) {
        SaveModule::SetCurrentLocation(location);
        SaveModule::SaveNLocationValue<int>(location, "prestige", prestige);
        EXPECT_EQ(At(number).CanPurchaseForDiamonds(), diamonds)
            << location << " " << number << " " << prestige;
        EXPECT_EQ(At(number).CanUnlockForAds(), diamonds);
    }
}

TEST_F(FieldTest, AClickOnTheBuyButtonBuysFieldZeroAndRefreshesBothViews) {
    Field& first = At(0);
    FieldView& view = *first.View();
    FieldView& next = *At(1).View();
    ASSERT_FALSE(first.IsPurchased());
    EXPECT_TRUE(view.inactiveContainer->ActiveFlag());
    EXPECT_FALSE(view.purchaseForHc->GetNode().ActiveFlag());
    EXPECT_TRUE(next.lockedSprite->ActiveFlag());
    int heard = 0;
    first.OnPurchase.Add([&] { ++heard; });
    GiveCoins(10.0);
    game.Platform().Tap(view.purchaseButton->GetNode());
    game.Platform().Frames(2);
    EXPECT_TRUE(first.IsPurchased());
    EXPECT_EQ(heard, 1);
    EXPECT_LE(game.Platform().Now() - first.PurchaseTime(), Engine::TimeSpan::FromSeconds(1.0));
    EXPECT_TRUE(view.activeContainer->ActiveFlag());
    EXPECT_FALSE(view.inactiveContainer->ActiveFlag());
    // Field 1 waits for the farm tutorial; the one after it still waits for field 1.
    EXPECT_TRUE(next.lockedSprite->ActiveFlag());
    // Saving the flag is followed by an explicit Refresh, which makes the view work out its state
    // again.
    SaveModule::SaveGlobalValue<bool>("completed_farm_tutorial", true);
    next.Refresh();
    EXPECT_TRUE(next.inactiveContainer->ActiveFlag());
    EXPECT_TRUE(At(2).View()->lockedSprite->ActiveFlag());

    // Bought for good, and kept across a relaunch.
    first.PurchaseForCoins();
    // The second purchase call must not raise OnPurchase again, so the count stays at 1.
    EXPECT_EQ(heard, 1);
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_TRUE(At(0).IsPurchased());
    EXPECT_FALSE(At(1).IsPurchased());
}

TEST_F(FieldTest, ACoinPurchaseThatCannotBePaidLeavesTheFieldUnbought) {
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().SetCurrent(0.0);
    At(0).PurchaseForCoins();
    EXPECT_FALSE(At(0).IsPurchased());
    At(1).PurchaseForDiamonds();
    EXPECT_FALSE(At(1).IsPurchased());
}

TEST_F(FieldTest, TheAdCounterWaitsForThePreviousFieldThenBuysWithAds) {
    FieldView& view = *At(1).View();
    view.CheckAdCounter();
    EXPECT_FALSE(view.IsAdCounterShown());
    GiveCoins(10.0);
    At(0).PurchaseForCoins();
    game.Platform().Advance(2.0);
    const int seconds = Core::Game::Economy().FieldsAdCounters().at(0).at(1).secondsToShow;
    // With a delay of 30 seconds the counter is still hidden after the first 2, and the clock is
    // moved on by 30. A delay of 2 or less has already run out by then, so the branch is skipped.
    if (seconds > 2) {
        EXPECT_FALSE(view.IsAdCounterShown());
        game.Platform().ShiftNow(Engine::TimeSpan::FromSeconds(seconds));
        game.Platform().Advance(1.5);
    }
    EXPECT_TRUE(view.IsAdCounterShown());
    EXPECT_TRUE(view.adContainer->ActiveFlag());

    view.OnAdFinish(false);
    EXPECT_EQ(At(1).AdCounter(), 0);
    const int ads = AdsToUnlock(1);
    // The field must stay unbought until the last rewarded ad: with 3 ads needed, it is checked
    // before callbacks 1, 2 and 3, and the third one buys it.
    for (int i = 0; i < ads; ++i) {
        EXPECT_FALSE(At(1).IsPurchased());
        view.OnAdFinish(true);
    }
    EXPECT_EQ(At(1).AdCounter(), ads);
    EXPECT_TRUE(At(1).IsPurchased());
    EXPECT_EQ(view.adCounter->text, std::to_string(ads) + "/" + std::to_string(ads));
}

}  // namespace
}  // namespace Gameplay::Farm
