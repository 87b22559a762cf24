/*
 * Builds rectangles and tests them against points and each other. The tests expect min to be no
 * greater than max on both axes, which nothing here enforces.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle in world units, kept as its two corners.
struct Rect {
    Vector2 min;
    Vector2 max;

    static constexpr Rect FromCenterSize(Vector2 center, Vector2 size) {
        // Center (5, 5) and size (4, 2) give corners (3, 4) and (7, 6).
        return {center - size * 0.5f, center + size * 0.5f};
    }

    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr Vector2 Size() const { return max - min; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Edges count as inside, so rectangles that merely touch overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
