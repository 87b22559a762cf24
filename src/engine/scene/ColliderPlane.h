#pragma once

#include <cstdint>

namespace Engine {

class TapBox;

// A collider flattened for point casts: the world-to-local map of its plane and its local box, kept in
// one contiguous array so that a cast over hundreds of colliders stays in cache.
struct ColliderPlane {
    TapBox* collider = nullptr;
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float centerX = 0, centerY = 0, halfX = 0, halfY = 0;
    std::uint32_t layerBit = 1;

    bool Contains(float x, float y) const {
        const float dx = x - tx;
        const float dy = y - ty;
        const float lx = a * dx + b * dy - centerX;
        const float ly = c * dx + d * dy - centerY;
        return (lx < 0 ? -lx : lx) <= halfX && (ly < 0 ? -ly : ly) <= halfY;
    }
};

}  // namespace Engine
