/*
 * Runs whole game sessions to check the diamond balance: the starting grant, what an older save
 * carries over, and spending and adding. The current balance and the displayed one are separate
 * numbers, which a spend lowers together but an addition may move apart. The grant depends on
 * whether a balance was saved before, not on its amount.
 */
#include "game/core/modules/CurrencyModule.h"

#include <gtest/gtest.h>

#include "engine/storage/KeyValueFile.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {
namespace {

TEST(CurrencyModule, ANewPlayerGetsTheInitialDiamondsWhenTheGameIsReady) {
    GameTests::GameSession game;
    auto* currency = Game::Get<CurrencyModule>();
    EXPECT_EQ(currency->CurrentDiamonds(), 0.0);
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(currency->CurrentDiamonds(), 10.0);
    EXPECT_EQ(currency->DisplayedDiamonds(), 10.0);
    EXPECT_EQ(currency->Coins().Current(), 10.0);
    EXPECT_EQ(currency->Dollars().Current(), 10.0);
    EXPECT_EQ(currency->SoftCurrencies("coins"), &currency->Coins());
    EXPECT_EQ(currency->SoftCurrencies("gems"), nullptr);
}

TEST(CurrencyModule, LegacyDiamondsAndAnExistingKeyGetNoGrant) {
    GameTests::GameSession game;
    {
        // The inner scope closes this file before the launch that has to read it.
        Engine::KeyValueFile old(game.Folder().Path(), "farm");
        old.Save<double>("currency_diamonds", 250.0);
        old.Sync();
    }
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(Game::Get<CurrencyModule>()->CurrentDiamonds(), 250.0);

    Game::Get<CurrencyModule>()->SetCurrentDiamonds(0.0);  // the key now exists, at 0
    // Written out before the relaunch, so the next session finds the key with its 0 and grants
    // nothing.
    SaveModule::SyncMemoryFile();
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(Game::Get<CurrencyModule>()->CurrentDiamonds(), 0.0);
}

TEST(CurrencyModule, DiamondSpendsAndGrants) {
    GameTests::GameSession game;
    ASSERT_TRUE(game.RunUntilReady());
    auto* currency = Game::Get<CurrencyModule>();
    EXPECT_TRUE(currency->SpendDiamonds(0.0));  // a free price is paid by spending nothing
    EXPECT_EQ(currency->CurrentDiamonds(), 10.0);
    // Refused spends leave the balance alone: the full 10 can still be spent afterwards.
    EXPECT_FALSE(currency->SpendDiamonds(-1.0));
    EXPECT_FALSE(currency->SpendDiamonds(10.5));
    EXPECT_TRUE(currency->SpendDiamonds(10.0));
    EXPECT_EQ(currency->CurrentDiamonds(), 0.0);
    EXPECT_EQ(currency->DisplayedDiamonds(), 0.0);

    // With the last argument false only the current balance grows, and the display stays behind.
    currency->AddDiamonds("upgrade_reward", 5.0, true, false);
    EXPECT_EQ(currency->CurrentDiamonds(), 5.0);
    EXPECT_EQ(currency->DisplayedDiamonds(), 0.0);
    currency->AddDiamonds("upgrade_reward", 0.0, true, true);
    // The display grows by the amount added, not up to the balance: 0 + 2 = 2 while the balance is
    // 5 + 2 = 7.
    currency->AddDiamonds("upgrade_reward", 2.0, false, true);
    EXPECT_EQ(currency->DisplayedDiamonds(), 2.0);
    EXPECT_EQ(currency->CurrentDiamonds(), 7.0);
}

}  // namespace
}  // namespace Core::Modules
