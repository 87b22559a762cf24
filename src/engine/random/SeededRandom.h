#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/random/Random.h"

namespace Engine {

// The game's random source: a seeded Mersenne Twister, whose raw output the C++ standard fixes,
// so one seed gives the same draws with every standard library.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : _engine(seed), _seed(seed) {}

    // A seed no earlier launch is likely to have had: the device's entropy mixed with the time, since some
    // standard libraries give a random_device that repeats from run to run.
    static std::uint32_t FreshSeed() {
        std::random_device entropy;
        const auto ticks =
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        std::seed_seq mix{entropy(), entropy(), static_cast<std::uint32_t>(ticks),
                          static_cast<std::uint32_t>(ticks >> 32)};
        std::uint32_t seed = 0;
        mix.generate(&seed, &seed + 1);
        return seed;
    }

    // Starts the sequence again from this seed.
    void SetSeed(std::uint32_t seed) {
        _engine.seed(seed);
        _seed = seed;
    }
    std::uint32_t Seed() const { return _seed; }

protected:
    std::uint32_t NextBits() override { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
    std::uint32_t _seed;
};

}  // namespace Engine
