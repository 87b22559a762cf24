/*
 * Plays a porter's first job as a player would see it: the setup brings field 0 to level 12, taps
 * open the porter's screen and buy the porter, and a spawned carton is then followed until its
 * coins arrive. The stages share one running game and must keep this order, since each wait starts
 * from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "game/RevealPlayer.h"

#include "game/core/economy/FieldMath.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/store/StoreGame.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace StoreTests {
namespace {

using Core::Modules::SaveModule;

// A player past the farm tutorial with field 0 at level 12 hires the first porter by tapping it
// and its coin button; the porter carries a carton into the truck and its coins arrive.
TEST_F(StoreGame, APorterHiredThroughItsScreenCarriesACartonIntoTheTruckAndItsCoinsArrive) {
    Gameplay::Farm::Field& field = *Core::Game::References()->fields.front().Get();
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(100.0, true);
    field.PurchaseForCoins();
    GameTests::PassRevealAndRankUp(game.Platform());
    field.MathParams()->SetLevel(12);
    field.MathParams()->OnLevelChange.Raise();
    game.Platform().Frames(2);
    auto& porter = Of<Gameplay::Farm::Worker>(Core::Game::References()->workers.front());
    auto& screen = *Core::Game::Get<Core::Modules::InterfaceModule>()->Get<Interface::PortersScreen>();

    game.Platform().Tap(porter.GetNode());
    game.Platform().Advance(0.5);
    ASSERT_TRUE(screen.IsVisible());
    // Read after the field was paid for, so the check below sees only the porter's price of 1
    // coin.
    const double coins = PlayerCoins();
    game.Platform().Tap(screen.slots.front()->coinsPurchaseButton->GetNode());
    game.Platform().Frames(2);
    ASSERT_TRUE(porter.IsPurchased());
    EXPECT_EQ(PlayerCoins(), coins - 1.0);
    // The fallback is false, so a purchase that was never saved fails here.
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("worker_0_purchased_0", false));

    ASSERT_TRUE(RunUntilTruck());
    SpawnCartons(1);
    const double before = PlayerCoins();
    // The start of loading has to be seen first: before it IsLoading() is already false, and the
    // next wait would end at once.
    ASSERT_TRUE(game.Platform().RunUntil([&] { return porter.IsLoading(); }, 20.0));
    ASSERT_TRUE(game.Platform().RunUntil([&] { return !porter.IsLoading(); }, 10.0));
    ASSERT_TRUE(game.Platform().RunUntil([&] { return PlayerCoins() > before; }, 5.0));
    EXPECT_NEAR(PlayerCoins() - before, CartonCapacity(), 1e-6);
}

}  // namespace
}  // namespace StoreTests
