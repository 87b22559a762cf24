#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace GameTests {

// The whole game, ready, with helpers to buy fields, hand them managers and watch their cycles frame by
// frame.
struct CycleSession : ::testing::Test {
    // Past the farm tutorial: the farm scrolls, the tractor and the trucks are there.
    GameSession game{PastFarmTutorialSave()};

    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }

    static Gameplay::Farm::Field& At(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    static Gameplay::Farm::States::FieldStateMachine& Machine(int number) {
        return *At(number).GetNode().GetComponent<Gameplay::Farm::States::FieldStateMachine>();
    }
    // Bought, and the reveal that follows passed as a player would.
    void Buy(int number) {
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(1e9, true);
        Gameplay::Farm::Field& field = At(number);
        if (field.CanPurchaseForDiamonds()) {
            field.PurchaseForAds();
        } else {
            field.PurchaseForCoins();
        }
        ASSERT_TRUE(field.IsPurchased());
        GameTests::PassReveal(game.Platform());
    }
    // A manager of the work-speed kind; a booster that runs for minutes when boosted.
    static void AssignManager(int number, bool boosted) {
        Gameplay::Managers::FarmManager manager;
        manager.Id = "m" + std::to_string(number);
        manager.Quality = Gameplay::Managers::ManagerQuality::Common;
        manager.BoosterType = Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed;
        manager.Collection = "fields_managers";
        manager.CharacterName = "ada";
        if (boosted) {
            manager.boosterEndDate = Engine::DateTime::Now().AddMinutes(10);
        }
        At(number).ManagersCollection().AssignManager(manager);
    }
    static std::vector<Gameplay::Farm::Vegetable*> Vegetables(int number) {
        std::vector<Gameplay::Farm::Vegetable*> vegetables;
        for (auto* slot : At(number).Planted()) {
            vegetables.push_back(slot->Vegetable());
        }
        return vegetables;
    }
    static int PlantedCount(int number) { return static_cast<int>(At(number).Planted().size()); }
    double Now() { return game.App().Time(); }
    // Runs frame by frame for `seconds` and gives the times, from the start, at which the field's count of
    // planted slots went up.
    std::vector<double> WatchPlantings(int number, double seconds) {
        std::vector<double> times;
        const double start = Now();
        int count = PlantedCount(number);
        while (Now() - start < seconds) {
            game.Platform().Frames(1);
            const int now = PlantedCount(number);
            for (int added = now - count; added > 0; --added) {
                times.push_back(Now() - start);
            }
            count = now;
        }
        return times;
    }
    // The same for the field's vegetables planted now being harvested, in the order they were harvested.
    std::vector<double> WatchHarvests(int number, double seconds) {
        std::vector<Gameplay::Farm::Vegetable*> waiting = Vegetables(number);
        std::vector<double> times;
        const double start = Now();
        while (Now() - start < seconds) {
            game.Platform().Frames(1);
            // A harvested vegetable may be planted again later; only its first harvest counts.
            std::erase_if(waiting, [&](Gameplay::Farm::Vegetable* vegetable) {
                if (!vegetable->IsCollected()) {
                    return false;
                }
                times.push_back(Now() - start);
                return true;
            });
        }
        return times;
    }
    // Makes a common work-speed manager's booster worth `multiplier`, through the saved remote table the
    // next start begins from.
    void RelaunchWithWorkSpeedBooster(float multiplier) {
        const std::string table = R"({"fields_managers": {"upgradesDiscount": {"common": 0.8, "rare": 0.6,
            "legendary": 0.3}, "increaseWorkSpeed": {"common": )" +
                                  std::to_string(multiplier) +
                                  R"(, "rare": 2.5, "legendary": 4}, "moreCrops": {"common": 2, "rare": 3,
            "legendary": 5}}, "tractor_managers": {"upgradesDiscount": {"common": 0.8, "rare": 0.6,
            "legendary": 0.3}, "fasterLoading": {"common": 1.5, "rare": 2.5, "legendary": 4},
            "increaseDrivingSpeed": {"common": 1.5, "rare": 2.5, "legendary": 4}}, "wholesale_managers":
            {"upgradesDiscount": {"common": 0.8, "rare": 0.6, "legendary": 0.3}, "fasterLoading": {"common": 2,
            "rare": 4, "legendary": 6}, "increaseCartonCapacity": {"common": 1.5, "rare": 2, "legendary": 3}}})";
        Core::Modules::SaveModule::SaveGlobalValue<std::string>("managers_boosters", table);
        Core::Modules::SaveModule::SyncMemoryFile();
        game.Launch();
        ASSERT_TRUE(game.RunUntilReady());
    }
};

// Each expected time within one frame of the measured one, and as many of them.
inline void ExpectTimes(const std::vector<double>& measured, const std::vector<double>& expected,
                        const std::string& label) {
    ASSERT_EQ(measured.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(measured[i], expected[i], 1.5 / 60.0) << label << " #" << i;
    }
}

}  // namespace GameTests
