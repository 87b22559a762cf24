#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "HourRun.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "platform/headless/TempDataFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path SaveFileIn(const std::filesystem::path& folder) {
    return folder / std::string(Core::Modules::SaveModule::kFileName);
}

// The city's end game (five locations, every farm bought and managed, every slot built and selling), built
// once per run and saved; empty when it could not be built.
const std::filesystem::path& EndGameSave() {
    static const Headless::TempDataFolder folder("quillo-endgame-fixture");
    static const bool saved = [] {
        auto game = BenchFixtures::CityEndGame();
        if (!game) {
            return false;
        }
        Core::Modules::SaveModule::SyncMemoryFile();
        std::filesystem::copy_file(SaveFileIn(game->Folder().Path()), SaveFileIn(folder.Path()),
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    static const std::filesystem::path none;
    return saved ? folder.Path() : none;
}

// The game launched from the saved end game, as a player reopening it, shown on the farm or on the city and
// warmed up for a simulated minute.
std::unique_ptr<GameTests::GameSession> LoadEndGame(bool cityShown) {
    const std::filesystem::path& fixture = EndGameSave();
    if (fixture.empty()) {
        return nullptr;
    }
    auto game = std::make_unique<GameTests::GameSession>();
    game->Platform().SetRecordLimit(BenchFixtures::kBenchRecordLimit);
    game->Platform().CrashWithoutSync();
    std::filesystem::copy_file(SaveFileIn(fixture), SaveFileIn(game->Folder().Path()),
                               std::filesystem::copy_options::overwrite_existing);
    game->Launch();
    if (!game->RunUntilReady()) {
        return nullptr;
    }
    if (cityShown) {
        Core::Game::Get<Core::Modules::InterfaceModule>()->ControlCity(true);
    }
    game->Platform().Advance(60.0);
    return game;
}

// One frame of the end game with the farm shown; p99_frame_us is over every timed frame.
void BM_EndGameFarmFrame(benchmark::State& state) {
    auto game = LoadEndGame(false);
    if (!game) {
        state.SkipWithError("the end game did not come up");
        return;
    }
    std::vector<float> micros;
    micros.reserve(1 << 17);
    for (auto _ : state) {
        const auto start = Clock::now();
        game->Platform().Frames(1);
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<float, std::micro>(Clock::now() - start).count());
        }
    }
    state.counters["p99_frame_us"] = BenchFixtures::Percentile99(micros);
    state.counters["peak_MB"] = BenchFixtures::PeakResidentMegabytes();
}
BENCHMARK(BM_EndGameFarmFrame)->Unit(benchmark::kMicrosecond);

// One simulated hour of the end game with the city shown, at 60 frames a second, with its p99 and worst
// frame and its memory over the hour.
void BM_EndGameHour(benchmark::State& state) {
    BenchFixtures::RunHour(
        state, [] { return LoadEndGame(true); }, "the end game did not come up");
}
BENCHMARK(BM_EndGameHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
