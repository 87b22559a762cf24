#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/SpriteDescription.h"

namespace Platform::Sdl {

// Paints a sprite's shape (not its label) into straight-alpha RGBA pixels with smooth edges.
class SpriteRasterizer {
public:
    // rgba receives width * height * 4 bytes, rows from the top.
    static void Paint(const SpriteDescription& description, int width, int height,
                      std::vector<std::uint8_t>& rgba);
    // Signed distance in pixels from the shape's edge (negative inside) at pixel centre (x, y).
    static float Distance(const SpriteDescription& description, float width, float height, float x, float y);
};

}  // namespace Platform::Sdl
