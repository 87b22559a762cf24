#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BenchFixtures.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 60;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// One iteration is one simulated second (sixty frames), so the city's once-a-second work is in every
// average. frame_us is the mean frame, farm_frame_us the same farm without the city timed in this run,
// city_share the city's extra cost as a share of the farm's frame, slowest_frame_us the mean of each
// second's slowest frame.
void BM_CityEndGameFrame(benchmark::State& state) {
    double farmFrame = 0.0;
    {
        auto farm = BenchFixtures::FullFarm();
        if (!farm) {
            state.SkipWithError("the game did not become ready");
            return;
        }
        farm->Platform().Advance(60.0);
        constexpr int kBaselineSeconds = 20;
        const auto start = Clock::now();
        farm->Platform().Frames(kBaselineSeconds * kFramesPerSecond);
        farmFrame = Seconds(start) / (kBaselineSeconds * kFramesPerSecond);
    }
    auto game = BenchFixtures::CityEndGame();
    if (!game) {
        state.SkipWithError("the city did not come up");
        return;
    }
    double total = 0.0;
    double slowestSum = 0.0;
    std::int64_t seconds = 0;
    for (auto _ : state) {
        double slowest = 0.0;
        for (int i = 0; i < kFramesPerSecond; ++i) {
            const auto start = Clock::now();
            game->Platform().Frames(1);
            const double frame = Seconds(start);
            slowest = std::max(slowest, frame);
            total += frame;
        }
        slowestSum += slowest;
        ++seconds;
    }
    const double frame = total / static_cast<double>(seconds * kFramesPerSecond);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["farm_frame_us"] = farmFrame * 1e6;
    state.counters["city_share"] = farmFrame > 0.0 ? (frame - farmFrame) / farmFrame : 0.0;
    state.counters["slowest_frame_us"] = slowestSum / static_cast<double>(seconds) * 1e6;
    state.counters["peak_MB"] = BenchFixtures::PeakResidentMegabytes();
}
BENCHMARK(BM_CityEndGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
