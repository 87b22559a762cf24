#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <utility>

#include "engine/random/Random.h"

namespace Engine {

// A random source for tests: hands out the values a test queued, then draws exactly as a SeededRandom
// with the fallback seed would. Queued numbers are clamped into the range asked for, so a script can
// never break a caller's bounds.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint32_t fallbackSeed = 1) : _engine(fallbackSeed) {}

    // Answers the next Range(int, int).
    void PushInt(int value) { _ints.push_back(value); }
    // Answers the next Value() or Range(float, float), as the result itself (not as a fraction).
    void PushFloat(float value) { _floats.push_back(value); }
    // Answers the next InsideUnitCircle(); a point outside the disc is pulled onto its edge.
    void PushPoint(Vector2 point) { _points.push_back(point); }
    // Answers the next Guid() or GuidWithDashes(), verbatim.
    void PushGuid(std::string guid) { _guids.push_back(std::move(guid)); }

    std::size_t Pending() const { return _ints.size() + _floats.size() + _points.size() + _guids.size(); }

    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;
    float Range(float min, float max) override;
    Vector2 InsideUnitCircle() override;
    std::string Guid() override;
    std::string GuidWithDashes() override;

protected:
    std::uint32_t NextBits() override { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
    std::deque<int> _ints;
    std::deque<float> _floats;
    std::deque<Vector2> _points;
    std::deque<std::string> _guids;
};

}  // namespace Engine
