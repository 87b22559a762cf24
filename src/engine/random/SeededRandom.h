#pragma once

#include <cstdint>
#include <random>

#include "engine/random/Random.h"

namespace Engine {

// The game's random source: a seeded Mersenne Twister, whose raw output the C++ standard fixes,
// so one seed gives the same draws with every standard library.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : _engine(seed), _seed(seed) {}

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
