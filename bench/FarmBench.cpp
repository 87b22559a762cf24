#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/RevealPlayer.h"
#include "game/TutorialState.h"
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
#include "game/interface/effects/CurrencyEffect.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace {

// What the headless back end records is for tests to look at; the benchmarks keep a short record, so that
// a long run measures the game's memory rather than the recorders'.
constexpr std::size_t kBenchRecordLimit = 1024;

// The first location with every field bought and managed, a farm manager, three porters and a store that
// keeps the belt full, run for a minute so that everything is moving.
std::unique_ptr<GameTests::GameSession> BusyFarm() {
    // Past the farm tutorial from the first frame: the whole farm runs.
    auto game = std::make_unique<GameTests::GameSession>(GameTests::PastFarmTutorialSave());
    game->Platform().SetRecordLimit(kBenchRecordLimit);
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
    auto* first = references->fields.front()->MathParams();
    first->SetLevel(12);
    first->OnLevelChange.Raise();
    for (const auto& node : references->workers) {
        node->GetComponent<Gameplay::Farm::Worker>()->Purchase();
    }
    game->Platform().Advance(60.0);
    return game;
}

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

// The same farm with four 50-coin flights always in the air; ratio_to_plain compares its frame with the
// plain farm's, timed in the same process just before.
void BM_FullFarmFrameWithFlights(benchmark::State& state) {
    auto game = BusyFarm();
    if (!game) {
        state.SkipWithError("the game did not become ready");
        return;
    }
    constexpr int kBaselineFrames = 3000;
    const auto baselineStart = std::chrono::steady_clock::now();
    game->Platform().Frames(kBaselineFrames);
    const double plainSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - baselineStart).count() /
        kBaselineFrames;

    Engine::App& app = game->App();
    const Scenes::EffectsContent content;
    std::array<Interface::Effects::CurrencyEffect*, 4> flights{};
    for (std::size_t i = 0; i < flights.size(); ++i) {
        Engine::Node& node = app.GetScene().Spawn(
            Scenes::EffectTemplates::CurrencyFlight("BenchFlight", content.coinsEffect, false, true, false));
        flights[i] = node.GetComponent<Interface::Effects::CurrencyEffect>();
    }
    std::array<Engine::RoutineHandle, 4> runs{};
    const Engine::Vector2 target{0.0f, 11.0f};
    auto relaunch = [&] {
        for (std::size_t i = 0; i < flights.size(); ++i) {
            if (!runs[i].IsRunning()) {
                const Engine::Vector2 start{-4.0f + 2.5f * static_cast<float>(i), -3.0f};
                flights[i]->GetNode().SetPosition({start.x, start.y, 0.0f});
                flights[i]->SetEffectParams(50.0, start, target);
                runs[i] = app.GetScheduler().Start(flights[i]->ShowCoinsEffect(), {}, Engine::Segment::Update,
                                                   flights[i]->Life());
            }
        }
    };
    relaunch();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        relaunch();
        game->Platform().Frames(1);
        ++frames;
    }
    const double flightSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(frames);
    state.counters["ratio_to_plain"] = flightSeconds / plainSeconds;
}
BENCHMARK(BM_FullFarmFrameWithFlights)->Unit(benchmark::kMicrosecond);

// One simulated hour at 60 frames a second. Besides the hour's time it reports the 99th-percentile and
// the worst frame, and the resident memory after the first minute against the most seen at any minute.
void BM_FullFarmHour(benchmark::State& state) {
    constexpr int kFramesPerMinute = 3600;
    constexpr int kMinutes = 60;
    std::vector<float> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(kFramesPerMinute) * kMinutes);
    double firstMinuteMb = 0.0;
    double peakMinuteMb = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = BusyFarm();
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError("the game did not become ready");
            return;
        }
        frameMicros.clear();
        for (int minute = 0; minute < kMinutes; ++minute) {
            for (int frame = 0; frame < kFramesPerMinute; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                game->Platform().Frames(1);
                frameMicros.push_back(
                    std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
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
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        state.counters["p99_frame_us"] = frameMicros[frameMicros.size() * 99 / 100];
        state.counters["worst_frame_us"] = frameMicros.back();
    }
    state.counters["first_minute_MB"] = firstMinuteMb;
    state.counters["peak_minute_MB"] = peakMinuteMb;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FullFarmHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
