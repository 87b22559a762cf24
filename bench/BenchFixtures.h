#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/ShopMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/gameplay/city/SlotProgressGate.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/tutorials/CityTutorialModule.h"
#include "game/tutorials/FarmTutorialModule.h"

// Game states that more than one benchmark measures.
namespace BenchFixtures {

// What the headless back end records is for tests to look at; the benchmarks keep a short record, so that
// a long run measures the game's memory rather than the recorders'.
constexpr std::size_t kBenchRecordLimit = 1024;

// A size line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes; 0 when it is missing.
inline double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0.0;
}

inline double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

inline double PeakResidentMegabytes() {
    return StatusMegabytes("VmHWM:");
}

// The first location with every field bought and managed, a farm manager, three porters and a store that
// keeps the belt full, not yet run.
inline std::unique_ptr<GameTests::GameSession> FullFarm() {
    // Past the farm tutorial from the first frame: the whole farm runs.
    auto game = std::make_unique<GameTests::GameSession>(GameTests::PastFarmTutorialSave());
    if (!game->RunUntilReady()) {
        return nullptr;
    }
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(1e15, true);
    auto* references = Core::Game::References();
    for (const auto& ref : references->fields) {
        Gameplay::Farm::Field& field = *ref.Get();
        if (field.CanPurchaseForDiamonds()) {
            field.PurchaseForAds();
        } else {
            field.PurchaseForCoins();
        }
        field.ManagersCollection().AssignManager(
            GameTests::ManagerRecord("grower" + std::to_string(field.number), "fields_managers",
                                     Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed));
    }
    GameTests::PassReveal(game->Platform());
    auto& farm = *references->farm->GetComponent<Gameplay::Farm::Farm>();
    farm.ManagersCollection().AssignManager(GameTests::ManagerRecord(
        "driver", "tractor_managers", Gameplay::Managers::ManagerBoosterType::IncreaseDrivingSpeed));
    farm.SetCoins(1e9);
    Core::Modules::SaveModule::SaveValue<int>(Core::Modules::FarmTutorialModule::kProgressIndexKey, 13,
                                              false);
    auto* first = references->fields.front()->MathParams();
    first->SetLevel(12);
    first->OnLevelChange.Raise();
    for (const auto& node : references->workers) {
        node->GetComponent<Gameplay::Farm::Worker>()->Purchase();
    }
    return game;
}

// The end game with the city shown: every location bought, every field of every location bought at a high
// level and managed, all fifteen slots built with their timers done and every shop at four shelves, the
// current location's full farm behind it; warmed up for a simulated minute.
inline std::unique_ptr<GameTests::GameSession> CityEndGame() {
    using Core::Modules::SaveModule;
    auto game = FullFarm();
    if (!game) {
        return nullptr;
    }
    SaveModule::SaveValue<int>(Core::Modules::CityTutorialModule::kProgressIndexKey, 6, true);
    const auto& locations = Core::Game::Locations();
    for (std::size_t l = 0; l < locations.size(); ++l) {
        const int index = static_cast<int>(l);
        locations[l]->SetPurchased(true);
        std::vector<Gameplay::Managers::FarmManager> growers;
        for (std::size_t f = 0; f < locations[l]->fields.size(); ++f) {
            const std::string number = std::to_string(f);
            if (l > 0) {
                SaveModule::SaveNLocationValue<bool>(index, "field_" + number + "_isPurchased", true);
                SaveModule::SaveNLocationValue<int>(index, "field_" + number + "_level", 300);
                growers.push_back(
                    GameTests::ManagerRecord("grower" + number, "fields_managers",
                                             Gameplay::Managers::ManagerBoosterType::IncreaseWorkSpeed));
                SaveModule::SaveNLocationValue<std::string>(index, "field" + number + "_manager",
                                                            "grower" + number);
            }
        }
        if (l > 0) {
            SaveModule::SaveNLocationValue<std::vector<Gameplay::Managers::FarmManager>>(
                index, "fields_managers", growers);
        }
    }
    auto* city = Core::Modules::ReferenceModule::ComponentOn<Gameplay::City::CityManager>(
        &Core::Modules::ReferenceModule::cityManager);
    if (city == nullptr) {
        return nullptr;
    }
    for (std::size_t s = 0; s < city->slots.size() && s < city->availableBuildings.size(); ++s) {
        Gameplay::City::ShopSlot& slot = *city->slots[s].Get();
        slot.obstacle->SetRemoved(true);
        slot.AssignShop(city->availableBuildings[s]);
        slot.gating->FreeFinish();
        if (Gameplay::City::Shop* shop = slot.AssignedShop.Get()) {
            if (auto* math = shop->MathParams()) {
                math->SetLevel(400);
                math->OnLevelChange.Raise();
            }
        }
    }
    Core::Game::Get<Core::Modules::InterfaceModule>()->ControlCity(true);
    game->Platform().Advance(60.0);
    return game;
}

}  // namespace BenchFixtures
