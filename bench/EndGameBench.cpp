#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "platform/headless/TempDataFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The benchmarks keep a short record of what the headless back end sees, as the farm's do.
constexpr std::size_t kRecordLimit = 1024;
constexpr int kFramesPerMinute = 3600;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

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
    game->Platform().SetRecordLimit(kRecordLimit);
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

float Percentile99(std::vector<float>& micros) {
    if (micros.empty()) {
        return 0.0f;
    }
    std::sort(micros.begin(), micros.end());
    return micros[micros.size() * 99 / 100];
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
    state.counters["p99_frame_us"] = Percentile99(micros);
    state.counters["peak_MB"] = BenchFixtures::PeakResidentMegabytes();
}
BENCHMARK(BM_EndGameFarmFrame)->Unit(benchmark::kMicrosecond);

// One simulated hour of the end game with the city shown, at 60 frames a second; besides the hour's time
// it reports the 99th-percentile and the worst frame, and the resident memory after the first minute
// against the most seen at any minute.
void BM_EndGameHour(benchmark::State& state) {
    constexpr int kMinutes = 60;
    std::vector<float> micros;
    micros.reserve(static_cast<std::size_t>(kFramesPerMinute) * kMinutes);
    double firstMinuteMb = 0.0;
    double peakMinuteMb = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = LoadEndGame(true);
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError("the end game did not come up");
            return;
        }
        micros.clear();
        for (int minute = 0; minute < kMinutes; ++minute) {
            for (int frame = 0; frame < kFramesPerMinute; ++frame) {
                const auto start = Clock::now();
                game->Platform().Frames(1);
                micros.push_back(std::chrono::duration<float, std::micro>(Clock::now() - start).count());
            }
            const double resident = ResidentMegabytes();
            if (minute == 0) {
                firstMinuteMb = resident;
            }
            peakMinuteMb = std::max(peakMinuteMb, resident);
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    const float worst = micros.empty() ? 0.0f : *std::max_element(micros.begin(), micros.end());
    state.counters["p99_frame_us"] = Percentile99(micros);
    state.counters["worst_frame_us"] = worst;
    state.counters["first_minute_MB"] = firstMinuteMb;
    state.counters["peak_minute_MB"] = peakMinuteMb;
    state.counters["peak_MB"] = BenchFixtures::PeakResidentMegabytes();
}
BENCHMARK(BM_EndGameHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
