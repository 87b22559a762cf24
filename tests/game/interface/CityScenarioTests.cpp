/*
 * Plays one long session from a prepared save: open the city, clear two slots, build a shop on
 * each, finish their timers, then compare five minutes of income with a separate simulation. After
 * that it leaves for the farm and checks that dollars stop and that the return offers offline
 * earnings. The steps depend on each other, so the assertions along the way stop the run near the
 * step that failed. Times are part of the expectations, including the short wait after each tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ManagerRecords.h"
#include "game/OfflineEarningsPlayer.h"
#include "game/core/Location.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/gameplay/city/CityGame.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/interface/hud/NavigationManager.h"
#include "game/interface/screens/PurchaseShopScreen.h"
#include "game/interface/screens/ShopTile.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace CityTests {
namespace {

// Two farms and two shops, built and sped up by taps as a player would, then five minutes of sales.
struct CityScenarioTest : CityGame {
    // Takes the first navigation bar in the scene that holds the interface's top element, so one
    // has to exist there.
    static Interface::NavigationManager& Bar() {
        return *Interface().top->GetScene().FindAll<Interface::NavigationManager>().front();
    }
    // The 0.6 s after the tap is game time too: it counts towards production and towards time
    // spent away.
    void Tap(const Engine::Node& node) {
        game.Platform().Tap(node);
        game.Platform().Advance(0.6);
    }
    // Moves the camera sideways to the node, keeping its height and depth, because the tap is
    // aimed through the city camera and the node has to be in its view.
    void TapInCity(const Engine::Node& node) {
        Engine::Node& camera = Core::Game::References()->cityCamera->GetNode();
        Engine::Vector3 position = camera.Position();
        position.x = node.Position().x;
        camera.SetPosition(position);
        game.Platform().Tap(node, Core::Game::References()->cityCamera.Get());
        game.Platform().Advance(0.6);
    }
    // Writes the starting state into the save and then restarts the game from it. Location 0 gets
    // four fields, each with a manager; location 1 gets two without managers and is the current
    // one. The balances are large so that no price can block the scenario.
    void PrepareSave() {
        using Gameplay::Managers::ManagerBoosterType;
        Core::Game::Locations().at(1)->SetPurchased(true);
        SaveModule::SaveGlobalValue<int>("current_location", 1);
        std::vector<Gameplay::Managers::FarmManager> growers;
        for (int field = 0; field < 4; ++field) {
            BuyField(0, field, 5);
            const std::string id = "grower" + std::to_string(field);
            growers.push_back(
                GameTests::ManagerRecord(id, "fields_managers", ManagerBoosterType::IncreaseWorkSpeed));
            // The field's record holds just the manager's id, so it has to match an entry in the
            // "fields_managers" list saved after the loop.
            SaveModule::SaveNLocationValue<std::string>(0, "field" + std::to_string(field) + "_manager", id);
        }
        SaveModule::SaveNLocationValue<std::vector<Gameplay::Managers::FarmManager>>(0, "fields_managers",
                                                                                     growers);
        BuyField(1, 0, 3);
        BuyField(1, 1, 3);
        SaveModule::SaveNLocationValue<int>(1, Core::Modules::FarmTutorialModule::kProgressIndexKey, 13);
        SaveModule::SaveGlobalValue<bool>("completed_farm_tutorial", true);
        Currency().Coins().SetCurrent(1e13);
        Currency().Dollars().SetCurrent(1e8);
        Currency().AddDiamonds("test", 1000, false, true);
        // The values have to be written out before the relaunch, which starts the game again from
        // the save.
        SaveModule::SyncMemoryFile();
        Relaunch();
    }
    // The dollars a product earns over `steps` seconds of production from its present state.
    static double SimulatedSales(const Gameplay::City::Shop& shop, int steps) {
        Gameplay::City::Product product = shop.products.front();
        const float need = shop.MathParams()->RawMaterials();
        int sales = 0;
        for (int step = 0; step < steps; ++step) {
            if (product.IsProduced) {
                product.IsProduced = false;
                product.Materials = 0.0f;
                continue;
            }
            product.Materials += product.VegetablesPerSecond;
            if (product.Materials >= need) {
                product.Materials = need;
                product.IsProduced = true;
                ++sales;
            }
        }
        return sales * shop.MathParams()->Income() *
               Core::Game::Get<Core::Modules::BoostersModule>()->CurrentGlobalMultiplier();
    }
};

TEST_F(CityScenarioTest, TwoShopsBuiltByTapsSellTheTwoFarmsVegetablesWhileTheCityIsShown) {
    PrepareSave();
    ASSERT_EQ(SaveModule::CurrentLocationId(), 1);
    Engine::Node& cityButton = Bar().cityButton->GetNode();
    ASSERT_TRUE(cityButton.ActiveInTree());
    Tap(cityButton);
    ASSERT_TRUE(Interface().IsCityActive());

    // Takes one slot from blocked to under construction: open the obstacle's menu, pay to remove
    // it, open the shop list from the empty slot, buy the tile, then open the timer's details.
    // Each tap needs the state the previous one left. An assertion that fails in here ends the
    // lambda, not the test.
    auto build = [this](int slot, std::size_t tile) {
        Gameplay::City::ShopSlot& target = Slot(slot);
        TapInCity(target.obstacle->GetNode());
        ASSERT_TRUE(target.obstacle->menu->ActiveFlag());
        TapInCity(target.obstacle->purchaseButton->GetNode());
        ASSERT_TRUE(target.obstacle->IsRemoved());
        TapInCity(target.emptySlot->GetNode());
        auto& purchase = *Interface().Get<Interface::Screens::PurchaseShopScreen>();
        ASSERT_TRUE(purchase.IsVisible());
        Tap(purchase.Tiles().at(tile)->purchaseButton->GetNode());
        ASSERT_TRUE(target.HasAssignedShop());
        TapInCity(target.gating->speedUpButton->GetNode());
        ASSERT_TRUE(target.gating->detailsContainer->ActiveFlag());
    };
    // The first shop's timer is finished through ftuxButton, the second one's below through
    // diamondButton, so both ways past a timer are covered.
    build(0, 0);
    TapInCity(Slot(0).gating->ftuxButton->GetNode());
    ASSERT_TRUE(Slot(0).gating->IsFinished());

    // The second location's first shop, whose 30-minute timer the diamonds skip.
    build(1, 3);
    EXPECT_DOUBLE_EQ(Slot(1).gating->Params()->duration, 30.0);
    const double diamonds = Currency().CurrentDiamonds();
    TapInCity(Slot(1).gating->diamondButton->GetNode());
    ASSERT_TRUE(Slot(1).gating->IsFinished());
    EXPECT_LT(Currency().CurrentDiamonds(), diamonds);

    const Gameplay::City::Shop& carrots = *Slot(0).AssignedShop.Get();
    const Gameplay::City::Shop& lettuce = *Slot(1).AssignedShop.Get();
    // The shops must draw on different farms, otherwise one location's fields could feed both and
    // the other farm would go untested.
    EXPECT_EQ(carrots.products.front().SourceLocation(), 0);
    EXPECT_EQ(lettuce.products.front().SourceLocation(), 1);
    // Rules out an empty pass: without supply, both the simulation and the game would report zero
    // dollars.
    ASSERT_GT(carrots.products.front().VegetablesPerSecond, 0.0f);
    ASSERT_GT(lettuce.products.front().VegetablesPerSecond, 0.0f);
    // Computed before time moves on, because the simulation starts from the progress the products
    // have at this moment.
    const double expected = SimulatedSales(carrots, 300) + SimulatedSales(lettuce, 300);
    const double before = Dollars();
    game.Platform().Advance(300.0);
    EXPECT_DOUBLE_EQ(Dollars() - before, expected);
    EXPECT_GT(expected, 0.0);

    // A minute on the farm earns no dollars; coming back after 90 s offers 90 s of the city's best income.
    Tap(Bar().farmButton->GetNode());
    ASSERT_FALSE(Interface().IsCityActive());
    const double onTheFarm = Dollars();
    game.Platform().Advance(60.0);
    EXPECT_DOUBLE_EQ(Dollars(), onTheFarm);
    // With the 0.6 s after the farm tap and the minute above, this makes 90.1 s away. The offer is
    // for 90, so the fraction does not count, and the extra tenth keeps the total from falling
    // just short of the ninetieth second.
    game.Platform().Advance(29.0 + 0.5);
    Tap(Bar().cityButton->GetNode());
    auto& view = GameTests::OfflineEarningsView();
    ASSERT_TRUE(view.IsVisible());
    ASSERT_TRUE(view.HeldEarnings().has_value());
    EXPECT_TRUE(view.HeldEarnings()->isCity);
    EXPECT_DOUBLE_EQ(GameTests::OfflineEarningsShown(), 90.0 * City().MaxPassiveIncome());
}

}  // namespace
}  // namespace CityTests
