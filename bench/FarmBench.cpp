#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "BenchFixtures.h"
#include "HourRun.h"
#include "game/GameSession.h"
#include "game/interface/effects/CurrencyEffect.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"

namespace {

// BenchFixtures::FullFarm with a short record, run for a minute so that everything is moving.
std::unique_ptr<GameTests::GameSession> BusyFarm() {
    auto game = BenchFixtures::FullFarm();
    if (!game) {
        return nullptr;
    }
    game->Platform().SetRecordLimit(BenchFixtures::kBenchRecordLimit);
    game->Platform().Advance(60.0);
    return game;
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
    state.counters["peak_MB"] = BenchFixtures::PeakResidentMegabytes();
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

// One simulated hour at 60 frames a second, with its p99 and worst frame and its memory over the hour.
void BM_FullFarmHour(benchmark::State& state) {
    BenchFixtures::RunHour(state, BusyFarm, "the game did not become ready");
}
BENCHMARK(BM_FullFarmHour)->Unit(benchmark::kMillisecond)->Iterations(1);

// Kept out of line so that a profiler can count this function's frames alone.
[[gnu::noinline]] void PlayMinute(GameTests::GameSession& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game.Platform().Frames(1);
    }
}

// One simulated minute, always the same frames: the run to compare under a profiler (PlayMinute), where the
// frame benchmark's iteration count would depend on the profiler's own speed.
void BM_FullFarmMinute(benchmark::State& state) {
    constexpr int kFrames = 3600;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = BusyFarm();
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError("the game did not become ready");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        PlayMinute(*game, kFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frame_us"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_FullFarmMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
