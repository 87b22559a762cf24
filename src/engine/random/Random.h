#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {

// The random source the game is handed (never a global), so tests can seed or script every draw.
// Every draw is derived here from raw 32-bit words, so one seed gives the same numbers on every platform.
class Random {
public:
    virtual ~Random() = default;

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends reachable.
    virtual float Value();
    // Uniform between the two bounds, both reachable, in whichever order they are given.
    virtual float Range(float min, float max);
    // Uniform over the disc of radius 1, edge included.
    virtual Vector2 InsideUnitCircle();
    // 32 lowercase hex digits carrying version-4 bits, like a random GUID printed without dashes.
    virtual std::string Guid();
    // The same shape as Guid() with dashes: 8-4-4-4-12.
    virtual std::string GuidWithDashes();

protected:
    Random() = default;
    Random(const Random&) = default;
    Random& operator=(const Random&) = default;

    // 32 uniformly distributed bits.
    virtual std::uint32_t NextBits() = 0;

private:
    float NextUnit();
    float NextBetween(float min, float max);
    std::string NextGuid();
};

}  // namespace Engine
