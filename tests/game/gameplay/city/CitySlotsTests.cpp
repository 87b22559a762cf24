/*
 * Runs the city in the whole headless game and checks how its slots earn, open, build and survive
 * a relaunch. Tests set supply through remote values and saved fields, put a shop in a slot with
 * Build, then step the platform clock and read dollars, gate state, active nodes and recorded
 * events. The fixture's helpers fix the supply rate and turn the dollar balance into a list of
 * sale seconds. Saves and remote values are reached through static calls, so they must be written
 * before the build, step or relaunch that is meant to read them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/particles/DollarsEffect.h"
#include "game/gameplay/city/CityGame.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagerBoosterType.h"

namespace CityTests {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Gameplay::City::Shop;

struct CitySlotsTest : CityGame {
    // Makes field 0 of the first location give exactly perSecond vegetables at level 1, and a batch need 2.
    static void FeedCarrots(float perSecond) {
        SDK::RemoteConfig::RawMaterialsBaseValue.SetValue(2.0f);
        SDK::RemoteConfig::RawMaterialsChangeValue.SetValue(0.0f);
        // The cycle duration is solved from the seed count: seeds divided by duration must equal
        // perSecond. At 0.5 a second the cycle lasts twice as many seconds as there are seeds; at
        // 3 it lasts a third as many.
        const Core::Economy::FieldMath rates(nullptr);
        SDK::RemoteConfig::FieldCycleDuration.SetValue(static_cast<float>(rates.GetSeeds(1)) / perSecond);
        BuyField(0, 0, 1);
    }
    // The seconds (1-based) of the next `count` production steps at which dollars came in. The city opens
    // half a second after a step, so the steps that follow are whole seconds apart from then on.
    std::vector<int> SaleSeconds(int count) {
        game.Platform().Advance(0.5);
        Interface().ControlCity(true);
        std::vector<int> sales;
        for (int second = 1; second <= count; ++second) {
            // The balance is read anew for each second and after the city has opened, so money
            // paid by the opening itself is not listed as a sale. Two payments within one second
            // would still give one entry.
            const double before = Dollars();
            game.Platform().Advance(1.0);
            if (Dollars() > before) {
                sales.push_back(second);
            }
        }
        return sales;
    }
};

// Four steps of 0.5 gather the 2 vegetables, so the first sale falls on second 4. The next falls
// five seconds later, not four: the step after a sale adds nothing to the next batch.
TEST_F(CitySlotsTest, AtHalfAVegetableASecondABatchOfTwoSellsOnTheFourthAndNinthSeconds) {
    FeedCarrots(0.5f);
    Shop& shop = Build(0, 0);
    const double income = shop.MathParams()->Income();
    const double before = Dollars();
    EXPECT_EQ(SaleSeconds(10), (std::vector<int>{4, 9}));
    EXPECT_DOUBLE_EQ(Dollars() - before, income * 2.0);
    // The reported rate divides by the 4 seconds of gathering and leaves out the idle step after a
    // sale, so it is a little above what the ten seconds really paid.
    EXPECT_DOUBLE_EQ(shop.GetProfitPerSecond(), income / 4.0);
}

// One step brings 3 vegetables, more than the 2 needed, so a batch is ready in a single step. The
// idle step after each sale then spaces the sales two seconds apart, giving five in ten seconds.
TEST_F(CitySlotsTest, AtThreeVegetablesASecondItSellsEveryOtherSecond) {
    FeedCarrots(3.0f);
    Shop& shop = Build(0, 0);
    const double income = shop.MathParams()->Income();
    const double before = Dollars();
    EXPECT_EQ(SaleSeconds(10), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_DOUBLE_EQ(Dollars() - before, income * 5.0);
    // Dividing 2 by 3 would give a batch time under a second, yet the expected profit is one
    // income a second and not 1.5: the batch time counts as no less than one whole step.
    EXPECT_DOUBLE_EQ(shop.GetProfitPerSecond(), income);
}

// Three reasons for not selling are taken in turn, each with the others out of the way, so a
// failure points to one of them.
TEST_F(CitySlotsTest, NothingIsSoldOnTheFarmViewWhileTheTimerRunsOrWithoutSupply) {
    FeedCarrots(3.0f);
    // Passing false leaves the gate's timer running, while the city is open and the field supplies
    // enough. The unfinished build is then what holds back the sales.
    Build(0, 0, false);
    const double start = Dollars();
    Interface().ControlCity(true);
    game.Platform().Advance(5.0);
    EXPECT_DOUBLE_EQ(Dollars(), start);

    // Now the shop is finished and supplied, so the closed city view is the one thing left to stop
    // production.
    Slot(0).gating->FreeFinish();
    Interface().ControlCity(false);
    game.Platform().Advance(5.0);
    EXPECT_DOUBLE_EQ(Dollars(), start);

    // A need of 0 sells nothing where nothing grows.
    SDK::RemoteConfig::RawMaterialsBaseValue.SetValue(0.0f);
    // With the need at 0 and the field no longer bought, a plain "stock covers need" test would
    // pass on 0 against 0 and sell every time.
    SaveModule::SaveNLocationValue<bool>(0, "field_0_isPurchased", false);
    Interface().ControlCity(true);
    // Opening pays the city's offline income; production pays nothing after it.
    const double opened = Dollars();
    game.Platform().Advance(5.0);
    EXPECT_EQ(Slot(0).AssignedShop->products.front().VegetablesPerSecond, 0.0f);
    EXPECT_DOUBLE_EQ(Dollars(), opened);
}

TEST_F(CitySlotsTest, AGlobalMultiplierMultipliesThePayAndTheSalePopsUpOverTheShop) {
    FeedCarrots(3.0f);
    Shop& shop = Build(0, 0);
    const double income = shop.MathParams()->Income();
    // The boost ends an hour from now, far beyond the few seconds this test steps through, so the
    // multiplier cannot lapse before the sale.
    Core::Game::Get<Core::Modules::BoostersModule>()->SetAdBoostTime(DateTime::Now() +
                                                                     TimeSpan::FromHours(1));
    const double multiplier = Core::Game::Get<Core::Modules::BoostersModule>()->CurrentGlobalMultiplier();
    // With a multiplier of 1 the pay check below would pass even if the boost were ignored.
    ASSERT_GT(multiplier, 1.0);
    const double before = Dollars();
    EXPECT_EQ(SaleSeconds(2), (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(Dollars() - before, income * multiplier);
    EXPECT_TRUE(game.Platform().HasAnimatorCall(shop.GetNode().Name(), "SetTrigger", Shop::kCash));
    auto* popUp = shop.GetNode().FindInChildren<Particles::DollarsEffect>();
    ASSERT_NE(popUp, nullptr);
    // The pop-up must also go away after the city is closed: 3.5 seconds later no effect is left
    // under the shop.
    Interface().ControlCity(false);
    game.Platform().Advance(3.5);
    EXPECT_EQ(shop.GetNode().FindInChildren<Particles::DollarsEffect>(), nullptr);
}

TEST_F(CitySlotsTest, AProductMirrorsAFieldOfAnotherLocationAndItsBoosterWithinASecond) {
    // The fourth shop sells the second location's vegetables; the game stays on the first location.
    Shop& shop = Build(0, 3);
    const Gameplay::City::Product& lettuce = shop.products.front();
    EXPECT_EQ(lettuce.SourceLocation(), 1);
    EXPECT_EQ(lettuce.SourceField(), 0);
    // Before the field is bought the product reads 0. The extra half second keeps later checks
    // away from the edge of a one-second update.
    game.Platform().Advance(1.5);
    EXPECT_EQ(lettuce.VegetablesPerSecond, 0.0f);

    BuyField(1, 0, 10);
    game.Platform().Advance(1.0);
    const Core::Economy::FieldMath rates(nullptr);
    const float plain = rates.GetVegetablesPerSecond(10);
    EXPECT_FLOAT_EQ(lettuce.VegetablesPerSecond, plain);

    // A hire and a running booster saved on that location after the shop was set up.
    Gameplay::Managers::FarmManager grower;
    // The assignment takes two saved values: the collection's list holds the manager, and the
    // field's own key names it by this Id. Both are written for location 1 before the next update.
    grower.Id = "grower";
    grower.Collection = "fields_managers";
    grower.BoosterType = Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed;
    grower.IsAssigned = true;
    grower.boosterEndDate = DateTime::Now() + TimeSpan::FromMinutes(5);
    SaveModule::SaveNLocationValue<std::vector<Gameplay::Managers::FarmManager>>(1, "fields_managers",
                                                                                 {grower});
    SaveModule::SaveNLocationValue<std::string>(1, "field0_manager", "grower");
    game.Platform().Advance(1.0);
    EXPECT_FLOAT_EQ(lettuce.VegetablesPerSecond, plain * grower.BoosterMultiplier());
}

TEST_F(CitySlotsTest, EachStageShowsItsOwnParts) {
    Gameplay::City::ShopSlot& slot = Slot(2);
    // The flags are, in order, obstacle, empty slot, gate, shop container and first road. The road
    // appears when a shop is assigned, not when the build finishes.
    auto shown = [&slot] {
        return std::vector<bool>{slot.obstacle->GetNode().ActiveFlag(),
                                 slot.emptySlot->GetNode().ActiveFlag(), slot.gating->GetNode().ActiveFlag(),
                                 slot.shopContainer->ActiveFlag(), slot.roads.front()->ActiveFlag()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(1e6, true);
    slot.obstacle->Remove();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false, false}));
    slot.AssignShop(City().availableBuildings.at(5));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, true}));
    slot.gating->FreeFinish();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(CitySlotsTest, TheSecondKindBuiltGetsOrdinalOneWhateverItsSlotAndReadsThatGateEntry) {
    // Slot 4 and kind 7 are built first, so slot and kind numbers both differ from the ordinal.
    // The next build must get 1, counted from 0, and not its slot's 1 by way of kind 2.
    Build(4, 7);
    Shop& second = Build(1, 2, false);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(City().BuildIndex(), 1);
    const auto& entry = Core::Game::Economy().CityGatingParameters().at(1);
    // Addresses are compared, so an equal copy or another entry with the same values would not do.
    EXPECT_EQ(Slot(1).gating->Params(), &entry);
    EXPECT_EQ(Slot(1).gating->TimeLeft().TotalMinutes(), entry.duration);
}

TEST_F(CitySlotsTest, ASavedShopComesBackAfterARelaunchAndAnUnknownKeyShowsNoShop) {
    Build(0, 0);
    // Slot 3's state is written by hand under its number, with a shop key that matches no
    // building. The sync is needed because the relaunch reads the save from disk.
    SaveModule::SaveGlobalValue<bool>("3_obstacle_removed", true);
    SaveModule::SaveGlobalValue<std::string>("3_assigned_shop", "shop_that_never_was");
    SaveModule::SyncMemoryFile();
    Relaunch();
    ASSERT_NE(Slot(0).AssignedShop.Get(), nullptr);
    EXPECT_TRUE(Slot(0).AssignedShop->IsSetUp());
    EXPECT_EQ(Slot(3).AssignedShop.Get(), nullptr);
    // The unknown key stays readable although no shop is shown, and the log names it.
    EXPECT_EQ(Slot(3).AssignedShopId(), "shop_that_never_was");
    EXPECT_TRUE(game.Platform().HasLogLine("shop_that_never_was"));
}

TEST_F(CitySlotsTest, ObstaclesCostTheNextBulldozerPriceWhateverTheirSlots) {
    auto& coins = Core::Game::Get<Core::Modules::CurrencyModule>()->Coins();
    const double prices[] = {1.0, 94320000.0, 697300000000.0};
    const int order[] = {5, 0, 11};
    // The slots are taken out of order, so a price tied to the slot number would fail. Each price
    // follows from how many obstacles are already gone.
    for (int i = 0; i < 3; ++i) {
        Gameplay::City::Obstacle& obstacle = *Slot(order[i]).obstacle.Get();
        EXPECT_DOUBLE_EQ(obstacle.purchaseButton->PurchasePrice(), prices[i]);
        EXPECT_DOUBLE_EQ(City().CurrentBulldozerPrice(), prices[i]);
        // The balance is set to exactly the price, so ending at 0 proves both that an exact amount
        // is enough and that this amount was taken.
        coins.SetCurrent(prices[i]);
        obstacle.Remove();
        EXPECT_TRUE(obstacle.IsRemoved());
        EXPECT_DOUBLE_EQ(coins.Current(), 0.0);
    }
    const auto removed = Events("removed_obstacle");
    ASSERT_EQ(removed.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(removed.back().front().value), 3);

    // Too few coins: one no-money event and nothing else.
    Gameplay::City::Obstacle& poor = *Slot(7).obstacle.Get();
    coins.SetCurrent(10.0);
    poor.Remove();
    EXPECT_FALSE(poor.IsRemoved());
    EXPECT_DOUBLE_EQ(coins.Current(), 10.0);
    EXPECT_EQ(EventCount("tap_button_no_money"), 1);
    EXPECT_EQ(EventCount("removed_obstacle"), 3);
}

TEST_F(CitySlotsTest, DuringTheTutorialOnlyItsSlotsObstacleOpensAndOneMenuIsOpenAtATime) {
    Interface().ControlCity(true);
    game.Platform().Frames(2);
    // The saved progress index decides which obstacles answer a tap. At 0 slot 1 stays shut and
    // slot 0 opens; at 6 slot 1 opens too, and doing so closes slot 0's menu.
    SaveModule::SaveGlobalValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 0);
    Slot(1).obstacle->OnTap();
    EXPECT_FALSE(Slot(1).obstacle->menu->ActiveFlag());
    Slot(0).obstacle->OnTap();
    EXPECT_TRUE(Slot(0).obstacle->menu->ActiveFlag());

    SaveModule::SaveGlobalValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 6);
    Slot(1).obstacle->OnTap();
    EXPECT_TRUE(Slot(1).obstacle->menu->ActiveFlag());
    EXPECT_FALSE(Slot(0).obstacle->menu->ActiveFlag());
}

TEST_F(CitySlotsTest, EveryWayOfFinishingABuildReportsOnce) {
    // The "hc" case finishes its build with diamonds, so the balance is filled before the loop.
    Core::Game::Get<Core::Modules::CurrencyModule>()->AddDiamonds("test", 10000, false, true);
    struct Case {
        const char* method;
        int slot;
    };
    for (const Case& c : {Case{"ftux", 0}, Case{"hc", 1}, Case{"ad", 2}, Case{"time_elapsed", 3}}) {
        SCOPED_TRACE(c.method);
        int finishes = 0;
        Build(c.slot, c.slot, false);
        auto counting = Slot(c.slot).gating->OnFinish.Subscribe([&finishes] { ++finishes; });
        const std::string method = c.method;
        if (method == "ftux") {
            Slot(c.slot).gating->FreeFinish();
        } else if (method == "hc") {
            Slot(c.slot).gating->InstantFinish();
        } else if (method == "ad") {
            // One video may shorten the wait without ending it, so they repeat until the gate is
            // finished. The limit of 10 keeps a gate that never finishes from hanging the test.
            for (int i = 0; i < 10 && !Slot(c.slot).gating->IsFinished(); ++i) {
                Slot(c.slot).gating->OnAdFinish(true);
            }
        } else {
            game.Platform().ShiftNow(TimeSpan::FromDays(1));
        }
        game.Platform().Advance(2.0);
        // A second finish on a gate that is already done must raise no further OnFinish and send
        // no further event, whichever way it ended first.
        Slot(c.slot).gating->FreeFinish();
        game.Platform().Advance(2.0);
        EXPECT_TRUE(Slot(c.slot).gating->IsFinished());
        EXPECT_EQ(finishes, 1);
        const auto finished = Events("finished_shop_gating");
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(std::get<std::string>(finished.back().at(1).value), method);
    }
    EXPECT_EQ(EventCount("finished_shop_gating"), 4);
    EXPECT_EQ(EventCount("started_shop_gating"), 4);
}

TEST_F(CitySlotsTest, ABuildThatRanOutWhileClosedReportsAtTheNextStartOnly) {
    Build(0, 1, false);
    SaveModule::SyncMemoryFile();
    game.Platform().Quit();
    // Time moves while the game is closed, so the gate has to work out from its saved state that
    // the build ended.
    game.Platform().ShiftNow(TimeSpan::FromHours(2));
    Relaunch();
    EXPECT_EQ(EventCount("finished_shop_gating"), 1);
    EXPECT_TRUE(Slot(0).shopContainer->ActiveFlag());
    // The reported finish is synced before the second relaunch. The count then drops from 1 to 0,
    // as it covers the current launch and the old finish is not sent again.
    SaveModule::SyncMemoryFile();
    Relaunch();
    EXPECT_EQ(EventCount("finished_shop_gating"), 0);
}

TEST_F(CitySlotsTest, ARelaunchMidBuildResumesAndFinishesWithTimeElapsed) {
    Build(0, 1, false);
    SaveModule::SyncMemoryFile();
    Relaunch();
    EXPECT_TRUE(Slot(0).gating->IsRefreshing());
    // The clock moves by the full duration of entry 0, the one the first build uses, and the two
    // seconds after it let the running gate notice.
    game.Platform().ShiftNow(
        TimeSpan::FromMinutes(Core::Game::Economy().CityGatingParameters().at(0).duration));
    game.Platform().Advance(2.0);
    const auto finished = Events("finished_shop_gating");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(std::get<std::string>(finished.front().at(1).value), "time_elapsed");
}

TEST_F(CitySlotsTest, TheFreeFinishServesTheFirstBuildAndTheVideoTheLaterOnesOneDetailedMenuAtATime) {
    Build(0, 0, false);
    // False asks for the detailed menu. It raises the window to 1.6; when slot 1's details open,
    // slot 0 falls back to its compact form at height 0.
    Slot(0).gating->ControlMenu(false);
    EXPECT_TRUE(Slot(0).gating->ftuxButton->GetNode().ActiveFlag());
    EXPECT_FALSE(Slot(0).gating->adButton->GetNode().ActiveFlag());
    EXPECT_FLOAT_EQ(Slot(0).gating->window->LocalPosition().y, 1.6f);

    Build(1, 1, false);
    Slot(1).gating->ControlMenu(false);
    EXPECT_FALSE(Slot(1).gating->ftuxButton->GetNode().ActiveFlag());
    EXPECT_TRUE(Slot(1).gating->adButton->GetNode().ActiveFlag());
    EXPECT_FALSE(Slot(0).gating->detailsContainer->ActiveFlag());
    EXPECT_TRUE(Slot(0).gating->compactContainer->ActiveFlag());
    EXPECT_FLOAT_EQ(Slot(0).gating->window->LocalPosition().y, 0.0f);
}

TEST_F(CitySlotsTest, AGateWithoutDurationFinishesAtOnceAtTheMinimumPrice) {
    std::string table = "[";
    for (int i = 0; i < 15; ++i) {
        table +=
            std::string(i > 0 ? "," : "") + R"({"duration": 0, "adDecreaseTime": 10, "diamondsPrice": 100})";
    }
    SDK::RemoteConfig::CityGatingParams.SetValue(table + "]");
    // The new gate table takes effect when the economy is built again, so this has to come before
    // the build.
    Core::Game::InitiateEconomy();
    int finishes = 0;
    // The subscription comes before the build because a gate of zero duration finishes inside
    // Build, and a later subscriber would count 0.
    auto counting = Slot(0).gating->OnFinish.Subscribe([&finishes] { ++finishes; });
    Build(0, 0, false);
    EXPECT_TRUE(Slot(0).gating->IsFinished());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Slot(0).gating->CurrentDiamondsPrice(), SDK::RemoteConfig::MinDiamondsGatePrice.Value());
    EXPECT_TRUE(Slot(0).shopContainer->ActiveFlag());
}

}  // namespace
}  // namespace CityTests
