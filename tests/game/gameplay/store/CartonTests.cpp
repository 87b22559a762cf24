/*
 * Follows a carton from the belt into a truck, when the player taps it and when a porter loads it.
 * A tap needs a truck that can load; it then takes the carton off the belt, raises OnPlayerTake,
 * pays its coins and starts a visual coin flight. The porter's way is Take followed by Load, which
 * raises no OnPlayerTake and starts no flight. The fixture counts the player's takes so that the
 * two ways can be told apart.
 */
#include "game/gameplay/farm/Carton.h"

#include <gtest/gtest.h>

#include "engine/scene/TextRenderer.h"
#include "game/gameplay/store/StoreGame.h"
#include "game/interface/effects/CurrencyEffect.h"
#include "game/interface/hud/SoftCurrencyDisplay.h"
#include "game/utils/CalcUtils.h"

namespace StoreTests {
namespace {

using Gameplay::Farm::Carton;

struct CartonTest : StoreGame {
    int playerTakes = 0;
    Engine::Subscription heard;

    void SetUp() override {
        StoreGame::SetUp();
        heard = Carton::OnPlayerTake.Subscribe([this] { ++playerTakes; });
    }

    // Waits for a truck and for the front carton to stand at the belt's end.
    bool RunUntilFrontWaits() {
        // CanTraverse turns false once the front carton has stopped. The truck is tested in the
        // same condition, so this also waits out the pause between a full truck leaving and the
        // next one arriving.
        return game.Platform().RunUntil(
            [] { return Road().CanLoad() && !OnBelt().empty() && !OnBelt().front()->CanTraverse(); }, 15.0);
    }
};

TEST_F(CartonTest, ATapWithoutATruckOnlyReacts) {
    SpawnCartons(1);
    ASSERT_FALSE(Road().CanLoad());
    Carton& carton = *OnBelt().front();
    game.Platform().Tap(carton.GetNode());
    // The click sound shows that the tap reached the carton, so the unchanged belt below is a
    // refusal and not a missed tap.
    EXPECT_EQ(game.Platform().Sounds().CountOf("button_clicked"), 1);
    EXPECT_FALSE(carton.IsTaken());
    EXPECT_EQ(OnBelt().size(), 1u);
    EXPECT_EQ(playerTakes, 0);
}

TEST_F(CartonTest, ATappedCartonJumpsIntoTheTruckWithItsEffectWhileAPortersSnapsWithout) {
    SpawnCartons(2);
    ASSERT_TRUE(RunUntilFrontWaits());
    Gameplay::Farm::Truck& truck = *Road().CurrentTruck();
    Carton& porters = *OnBelt().back();
    porters.Take();
    game.Platform().ClearLogLines();
    truck.Load(porters, true);
    EXPECT_FALSE(game.Platform().HasLogLine("Box coins effect"));
    EXPECT_EQ(playerTakes, 0);

    Carton& tapped = *OnBelt().front();
    game.Platform().Tap(tapped.GetNode());
    EXPECT_EQ(playerTakes, 1);
    EXPECT_TRUE(tapped.IsTaken());
    EXPECT_TRUE(OnBelt().empty());
    EXPECT_EQ(tapped.loadedOn.Get(), &truck);
    // The box flight leaves the carton for the coins counter and lands without paying anything.
    EXPECT_FALSE(game.Platform().HasLogLine("Box coins effect"));
    auto* flight = game.App().GetScene().Find("BoxCoinsEffect");
    ASSERT_NE(flight, nullptr);
    auto* effect = flight->GetComponent<Interface::Effects::CurrencyEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_GE(effect->Quantity(), 3);
    EXPECT_LE(effect->Quantity(), 5);
    // The porter's carton already holds load point 0, so the tapped one heads for point 1. Right
    // after the tap it is still on its way, and a quarter of a second is enough for it to land.
    const Engine::Vector3 target = truck.loadPoints[1]->LocalPosition();
    EXPECT_NE(tapped.GetNode().LocalPosition(), target);
    game.Platform().Advance(0.25);
    const Engine::Vector3 landed = tapped.GetNode().LocalPosition();
    EXPECT_NEAR(landed.x, target.x, 1e-4f);
    EXPECT_NEAR(landed.y, target.y, 1e-4f);
    // Read after the tap has paid, so a flight that added coins on landing would show up as a
    // change.
    const double displayed = Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Displayed();
    EXPECT_TRUE(game.Platform().RunUntil([&] { return effect->EffectEnded(); }, 3.0));
    EXPECT_TRUE(effect->Elements().empty());
    EXPECT_EQ(Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Displayed(), displayed);
}

// The player taps cartons into trucks, across a truck change, and earns exactly what they carried.
TEST_F(CartonTest, TappingCartonsIntoTrucksPaysExactlyTheirCoins) {
    const double before = PlayerCoins();
    // Seven full cartons and one of 20 make eight taps. Six cartons fill the first truck, which
    // leaves two on the second at the end.
    TheFarm().SetCoins(CartonCapacity() * 7 + 20.0);
    double carried = 0.0;
    for (int taps = 0; taps < 8; ++taps) {
        ASSERT_TRUE(RunUntilFrontWaits()) << taps;
        Carton& front = *OnBelt().front();
        // Summed before the tap, so the expected total comes from the cartons themselves and not
        // from what the truck paid.
        carried += front.Coins();
        game.Platform().Tap(front.GetNode());
        ASSERT_TRUE(front.IsTaken()) << taps;
    }
    EXPECT_EQ(carried, CartonCapacity() * 7 + 20.0);
    EXPECT_EQ(PlayerCoins(), before + carried);
    EXPECT_EQ(playerTakes, 8);
    EXPECT_EQ(Road().CurrentTruck()->loadedCartons.size(), 2u);

    Engine::Node* counter = game.App().GetScene().Find("CoinsDisplay");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<Interface::SoftCurrencyDisplay>()->amount->text,
              Utils::CalcUtils::FormatNumber(before + carried, false));
}

}  // namespace
}  // namespace StoreTests
