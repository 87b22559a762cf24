#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "BenchFixtures.h"
#include "game/GameSession.h"

namespace BenchFixtures {

// The 99th-percentile of frame times, sorting them in place; 0 for none.
inline float Percentile99(std::vector<float>& micros) {
    if (micros.empty()) {
        return 0.0f;
    }
    std::sort(micros.begin(), micros.end());
    return micros[micros.size() * 99 / 100];
}

// One simulated hour at 60 frames a second on a game that launch() brings up (outside the timing). Besides
// the hour's time it reports the 99th-percentile and the worst frame, and the resident memory after the
// first minute against the most seen at any minute.
inline void RunHour(benchmark::State& state,
                    const std::function<std::unique_ptr<GameTests::GameSession>()>& launch,
                    const char* failure) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFramesPerMinute = 3600;
    constexpr int kMinutes = 60;
    std::vector<float> micros;
    micros.reserve(static_cast<std::size_t>(kFramesPerMinute) * kMinutes);
    double firstMinuteMb = 0.0;
    double peakMinuteMb = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = launch();
        state.ResumeTiming();
        if (!game) {
            state.SkipWithError(failure);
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
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

}  // namespace BenchFixtures
