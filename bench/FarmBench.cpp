#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace {

// The first location with every field bought and managed, a farm manager, three porters and a store that
// keeps the belt full, run for a minute so that everything is moving.
std::unique_ptr<GameTests::GameSession> BusyFarm() {
    auto game = std::make_unique<GameTests::GameSession>();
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
    // The measured frame is the farm's, not the reveal's.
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
    game->Platform().Advance(60.0);
    return game;
}

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void BM_FullFarmFrame(benchmark::State& state) {
    auto game = BusyFarm();
    if (!game) {
        state.SkipWithError("the game did not become ready");
        return;
    }
    for (auto _ : state) {
        game->Platform().Frames(1);
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FullFarmFrame)->Unit(benchmark::kMicrosecond);

void BM_FullFarmHour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = BusyFarm();
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError("the game did not become ready");
            return;
        }
        game->Platform().Advance(3600.0);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FullFarmHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
