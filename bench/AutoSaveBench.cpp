/*
 * Times one autosave on a small save and on a large one. Each benchmark builds its own game
 * session through the real game modules, then hands it to a shared loop that changes the coin
 * balance and syncs the save. The large game starts as the small one and has more written into its
 * save, so the two results differ by what the save and the running game hold. The modules are
 * reached through the global Core::Game, so the session must stay alive for as long as the loop
 * runs.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/FarmManager.h"

namespace {

using Core::Modules::SaveModule;
using Gameplay::Managers::FarmManager;
using Gameplay::Managers::ManagerBoosterType;

// A first session: the first field bought and a minute played.
std::unique_ptr<GameTests::GameSession> TodaysGame() {
    auto game = std::make_unique<GameTests::GameSession>();
    if (!game->RunUntilReady()) {
        return nullptr;
    }
    // The coins come first so that the purchase on the next line has something to spend.
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(10.0, true);
    Core::Game::References()->fields.front()->PurchaseForCoins();
    GameTests::PassReveal(game->Platform());
    game->Platform().Advance(60.0);
    return game;
}

// A player at the end of a batch of sessions: every location played with its fields levelled, manager
// lists full, boosters running and in stock.
std::unique_ptr<GameTests::GameSession> EndOfBatchGame() {
    auto game = TodaysGame();
    if (!game) {
        return nullptr;
    }
    // The count comes from the fields referenced by the running game and is then used for every
    // location, not looked up for each one.
    const auto fields = static_cast<int>(Core::Game::References()->fields.size());
    for (int location = 0; location < static_cast<int>(Core::Game::Locations().size()); ++location) {
        SaveModule::SaveNLocationValue<int>(location, SaveModule::PrestigeKey, 2);
        for (int field = 0; field < fields; ++field) {
            const std::string prefix = "field_" + std::to_string(field);
            // Levels differ by field: field_0 is saved at 250 and field_3 would be saved at 253.
            SaveModule::SaveNLocationValue<int>(location, prefix + "_level", 250 + field);
            SaveModule::SaveNLocationValue<bool>(location, prefix + "_isPurchased", true);
        }
        // Only the first entry has to name std::pair; the other two take its type. Together they
        // add 40 + 20 + 20 = 80 manager records to each location.
        for (const auto& [collection, count] :
             {std::pair{"fields_managers", 40}, {"tractor_managers", 20}, {"wholesale_managers", 20}}) {
            std::vector<FarmManager> list;
            for (int i = 0; i < count; ++i) {
                // The index keeps names distinct within a list, from fields_managers0 to
                // fields_managers39. The same names come back in every location.
                list.push_back(GameTests::ManagerRecord(collection + std::to_string(i), collection,
                                                        ManagerBoosterType::IncreaseWorkSpeed));
            }
            SaveModule::SaveNLocationValue(location, collection, list);
        }
    }
    auto* boosters = Core::Game::Get<Core::Modules::BoostersModule>();
    for (const Gameplay::Boosters::Booster& booster :
         {Gameplay::Boosters::Booster(2.0f, 20.0f), Gameplay::Boosters::Booster(3.0f, 10.0f),
          Gameplay::Boosters::Booster(5.0f, 5.0f)}) {
        // Five are added before one is used, so the booster is in stock when UseBooster runs.
        boosters->AddBooster(booster, 5);
        boosters->UseBooster(booster);
    }
    boosters->EnableAdBoost();
    boosters->EnablePortersBooster();
    game->Platform().Advance(5.0);
    return game;
}

// One autosave step with a change behind it: the coins moved since the last sync.
void AutoSaveLoop(benchmark::State& state, GameTests::GameSession& game) {
    auto& coins = Core::Game::Get<Core::Modules::CurrencyModule>()->Coins();
    double amount = coins.Current();
    for (auto _ : state) {
        // Each pass raises the balance by 1, so there is a new value to save every time. A sync
        // that reports no change therefore counts as a failure and stops the run instead of timing
        // an idle call.
        coins.SetCurrent(amount += 1.0);
        if (!SaveModule::SyncIfChanged()) {
            state.SkipWithError("the autosave did not sync");
            break;
        }
    }
    // Read after the loop, so the file's size is that left by the last sync and the lookup is not
    // timed.
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(game.Folder().Path() / std::string(SaveModule::kFileName)));
    state.counters["keys"] = static_cast<double>(SaveModule::SaveFile().MemoryFile().Count());
}

void BM_AutoSaveTodaysSave(benchmark::State& state) {
    auto game = TodaysGame();
    if (!game) {
        state.SkipWithError("the game did not become ready");
        return;
    }
    // Building the game happened before the loop in AutoSaveLoop, so it stays out of the measured
    // time.
    AutoSaveLoop(state, *game);
}
BENCHMARK(BM_AutoSaveTodaysSave)->Unit(benchmark::kMillisecond);

void BM_AutoSaveEndOfBatchSave(benchmark::State& state) {
    auto game = EndOfBatchGame();
    if (!game) {
        state.SkipWithError("the game did not become ready");
        return;
    }
    AutoSaveLoop(state, *game);
}
BENCHMARK(BM_AutoSaveEndOfBatchSave)->Unit(benchmark::kMillisecond);

}  // namespace
