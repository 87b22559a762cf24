#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Where a renderer sits in draw order: the chain of enclosing sorting groups, outermost first, then the
// renderer itself; each level sorts by sorting layer, order in layer, then creation.
struct SortKey {
    struct Level {
        int layerOrder = 0;
        int order = 0;
        std::uint64_t serial = 0;
    };

    static constexpr std::size_t kMaxLevels = 4;

    std::array<Level, kMaxLevels> levels{};
    std::uint8_t count = 0;

    // Draw order: true when this draws before (under) the other.
    bool operator<(const SortKey& other) const {
        const std::size_t shared = count < other.count ? count : other.count;
        for (std::size_t i = 0; i < shared; ++i) {
            const Level& a = levels[i];
            const Level& b = other.levels[i];
            if (a.layerOrder != b.layerOrder) {
                return a.layerOrder < b.layerOrder;
            }
            if (a.order != b.order) {
                return a.order < b.order;
            }
            if (a.serial != b.serial) {
                return a.serial < b.serial;
            }
        }
        return count < other.count;
    }

    // Like the draw order, but creation is not compared once either chain reaches its renderer level, so
    // renderers with equal layer and order tie (the point cast then looks at depth). Negative: this is
    // below; positive: above.
    int CompareForPicking(const SortKey& other) const {
        const std::size_t shared = count < other.count ? count : other.count;
        for (std::size_t i = 0; i < shared; ++i) {
            const Level& a = levels[i];
            const Level& b = other.levels[i];
            if (a.layerOrder != b.layerOrder) {
                return a.layerOrder < b.layerOrder ? -1 : 1;
            }
            if (a.order != b.order) {
                return a.order < b.order ? -1 : 1;
            }
            if (i + 1 == count || i + 1 == other.count) {
                return 0;
            }
            if (a.serial != b.serial) {
                return a.serial < b.serial ? -1 : 1;
            }
        }
        return 0;
    }
};

}  // namespace Engine
