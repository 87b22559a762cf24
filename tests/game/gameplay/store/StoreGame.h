#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/CartonsSpawn.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Truck.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace StoreTests {

// The whole game, ready, with the farm's store, loader, belt and truck road at hand.
struct StoreGame : ::testing::Test {
    // Past the farm tutorial unless asked otherwise: the store, the tractor and the trucks are all there.
    StoreGame() : StoreGame(true) {}
    explicit StoreGame(bool pastFarmTutorial)
        : game([pastFarmTutorial] {
              if (pastFarmTutorial) {
                  GameTests::SavePastFarmTutorial();
              }
          }) {}

    GameTests::GameSession game;

    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }

    template <class T>
    static T& Of(const Engine::Ref<Engine::Node>& node) {
        return *node.Get()->GetComponent<T>();
    }
    static Gameplay::Farm::Farm& TheFarm() {
        return Of<Gameplay::Farm::Farm>(Core::Game::References()->farm);
    }
    static Gameplay::Farm::CartonsSpawn& Loader() {
        return Of<Gameplay::Farm::CartonsSpawn>(Core::Game::References()->cartonsSpawn);
    }
    static Gameplay::Farm::BoxConveyor& Belt() {
        return Of<Gameplay::Farm::BoxConveyor>(Core::Game::References()->boxConveyor);
    }
    static Gameplay::Farm::FarmTrucksManager& Road() {
        return Of<Gameplay::Farm::FarmTrucksManager>(Core::Game::References()->farmTrucksManager);
    }
    static double PlayerCoins() {
        return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Current();
    }
    static double CartonCapacity() { return TheFarm().MathParams()->CartonCapacity(); }

    // The cartons on the belt, front first.
    static std::vector<Gameplay::Farm::Carton*> OnBelt() {
        std::vector<Gameplay::Farm::Carton*> cartons;
        for (const auto& carton : Belt().cases) {
            cartons.push_back(carton.Get());
        }
        return cartons;
    }

    // Fills the store and lets the loader put `count` cartons on the belt.
    void SpawnCartons(int count) {
        TheFarm().SetCoins(CartonCapacity() * count);
        ASSERT_TRUE(game.Platform().RunUntil([] { return TheFarm().Coins() <= 0.0; }, count + 1.5));
    }

    // Runs until a truck stands at the load area.
    bool RunUntilTruck() {
        return game.Platform().RunUntil([] { return Road().CanLoad(); }, 6.0);
    }

    // The farm's assigned manager runs a loading booster of the given quality (rare is x2.5).
    static void BoostLoading(Gameplay::Managers::ManagerQuality quality) {
        Gameplay::Managers::FarmManager manager;
        manager.Id = "loader";
        manager.Quality = quality;
        manager.BoosterType = Gameplay::Managers::ManagerBoosterType::FasterLoading;
        manager.Collection = "tractor_managers";
        manager.CharacterName = "ada";
        auto& managers = TheFarm().ManagersCollection();
        managers.AssignManager(manager);
        managers.ActivateBooster();
    }

    // The common farm loading booster becomes x2.
    static void MakeCommonLoadingDouble() {
        SDK::RemoteConfig::ManagersBoosters.SetValue(R"({
            "fields_managers": {"upgradesDiscount": {"common": 0.8, "rare": 0.6, "legendary": 0.3},
                                "increaseWorkSpeed": {"common": 1.5, "rare": 2.5, "legendary": 4},
                                "moreCrops": {"common": 2, "rare": 3, "legendary": 5}},
            "tractor_managers": {"upgradesDiscount": {"common": 0.8, "rare": 0.6, "legendary": 0.3},
                                 "fasterLoading": {"common": 2, "rare": 2.5, "legendary": 4},
                                 "increaseDrivingSpeed": {"common": 1.5, "rare": 2.5, "legendary": 4}},
            "wholesale_managers": {"upgradesDiscount": {"common": 0.8, "rare": 0.6, "legendary": 0.3},
                                   "fasterLoading": {"common": 2, "rare": 4, "legendary": 6},
                                   "increaseCartonCapacity": {"common": 1.5, "rare": 2, "legendary": 3}}})");
        Core::Game::InitiateEconomy();
    }
};

}  // namespace StoreTests
