/*
 * Runs the farm for simulated minutes and judges it by the player's coins. One test drives it with
 * taps and swipes, where PlayOnce picks at most one action from the current state between steps of
 * a quarter second; the other assigns managers, buys a porter and then just lets time pass. The
 * template flag decides whether the game starts past the farm tutorial. The fixture keeps no farm
 * state of its own: its helpers look up the field and the tractor through the game's references on
 * each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"
#include "game/gameplay/farm/tractor/Tractor.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/store/StoreGame.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace StoreTests {
namespace {

using Gameplay::Farm::Field;

// A new player meets the farm tutorial; the whole-farm runs start past it.
template <bool kPastFarmTutorial>
struct FarmLoopGame : StoreGame {
    FarmLoopGame() : StoreGame(kPastFarmTutorial) {}

    static Field& FirstField() { return *Core::Game::References()->fields.front().Get(); }
    static Gameplay::Farm::Tractor& TheTractor() {
        return Of<Gameplay::Farm::Tractor>(Core::Game::References()->tractor);
    }
    static Gameplay::Farm::States::FieldStateMachine& Machine(Field& field) {
        return *field.GetNode().GetComponent<Gameplay::Farm::States::FieldStateMachine>();
    }
    // Collects the vegetables that are ready and not yet picked. A planted slot may hold no
    // vegetable, hence the null check. The raw pointers are meant for immediate use, as in
    // PlayOnce.
    static std::vector<const Engine::Node*> Harvestable(Field& field) {
        std::vector<const Engine::Node*> nodes;
        for (auto* slot : field.Planted()) {
            auto* vegetable = slot->Vegetable();
            if (vegetable != nullptr && vegetable->CanCollect() && !vegetable->IsCollected()) {
                nodes.push_back(&vegetable->GetNode());
            }
        }
        return nodes;
    }

    // One look at the farm and at most one action, as a player would: every action is real input.
    void PlayOnce() {
        // The checks run in order of priority and each branch returns, so a later action waits for
        // another call.
        auto& platform = game.Platform();
        Field& field = FirstField();
        if (GameTests::UnlockScreen().IsActive()) {
            GameTests::PassReveal(platform);
            return;
        }
        if (!field.IsPurchased()) {
            platform.Tap(field.View()->purchaseButton->GetNode());
            return;
        }
        if (const auto nodes = Harvestable(field); !nodes.empty()) {
            platform.SwipeOver(nodes, 0.4);
            return;
        }
        // Reached when nothing is ripe. An idle field is started through its tap detector, which
        // is found among the field node's children.
        if (!Machine(field).IsActive()) {
            platform.Tap(field.GetNode().FindInChildren<Gameplay::Farm::FieldTapDetector>()->GetNode());
            return;
        }
        // The tractor is sent once coins are waiting in the field's case, and not while it is
        // already on its way.
        if (!TheTractor().IsActive() && field.VegetableCase()->Coins() > 0.0) {
            platform.Tap(TheTractor().GetNode());
            return;
        }
        // The empty check comes first because front() on an empty container is undefined.
        if (!OnBelt().empty() && Road().CanLoad() && !OnBelt().front()->CanTraverse()) {
            platform.Tap(OnBelt().front()->GetNode());
        }
    }
};
using NewPlayerFarmLoopTest = FarmLoopGame<false>;
using FarmLoopTest = FarmLoopGame<true>;

TEST_F(NewPlayerFarmLoopTest, AFreshGamePlayedByHandForTenMinutesEarnsCoins) {
    const double start = PlayerCoins();
    // The lowest balance seen gives the dip caused by spending, without the test knowing any
    // price.
    double lowest = start;
    // The end is set on the app's clock instead of as a number of steps, so time taken by the
    // input itself counts too.
    const double end = game.App().Time() + 600.0;
    while (game.App().Time() < end) {
        PlayOnce();
        game.Platform().Advance(0.25);
        lowest = std::min(lowest, PlayerCoins());
    }
    EXPECT_TRUE(FirstField().IsPurchased());
    // The field cost something; what the farm paid back is well above it.
    EXPECT_LT(lowest, start);
    // With a start of 10 and a lowest balance of 8 the dip is 2, and the player would need more
    // than 10 + 10 * 2 = 30 coins.
    EXPECT_GT(PlayerCoins(), start + 10.0 * (start - lowest));
    EXPECT_GT(TheFarm().Coins() + PlayerCoins(), start);
}

TEST_F(FarmLoopTest, ManagersAndAPorterRunTheFarmWithoutATap) {
    // The field is bought directly, so the balance is topped up first; the assertion after the
    // purchase stops the test if that was not enough.
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(10.0, true);
    Field& field = FirstField();
    field.PurchaseForCoins();
    ASSERT_TRUE(field.IsPurchased());
    GameTests::PassReveal(game.Platform());
    field.ManagersCollection().AssignManager(GameTests::ManagerRecord(
        "grower", "fields_managers", Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed));
    TheFarm().ManagersCollection().AssignManager(GameTests::ManagerRecord(
        "driver", "tractor_managers", Gameplay::Managers::ManagerBoosterType::IncreaseDrivingSpeed));
    // The level event is raised by hand so that its listeners know of level 12 before the porter
    // is checked and bought.
    field.MathParams()->SetLevel(12);
    field.MathParams()->OnLevelChange.Raise();
    auto& porter = *Core::Game::References()->workers.front()->GetComponent<Gameplay::Farm::Worker>();
    ASSERT_TRUE(porter.CanPurchase());
    porter.Purchase();

    // Income is measured over two spans of five minutes. The second must add to the first, which
    // shows that the farm keeps running after its first payout.
    const double start = PlayerCoins();
    game.Platform().Advance(300.0);
    const double afterFive = PlayerCoins();
    EXPECT_GT(afterFive, start);
    game.Platform().Advance(300.0);
    EXPECT_GT(PlayerCoins(), afterFive);
}

}  // namespace
}  // namespace StoreTests
