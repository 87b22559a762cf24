#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/SpriteDescription.h"

namespace Platform::Sdl {

// Paints a sprite's shape and pattern (not its picture or label) into straight-alpha RGBA pixels with smooth
// edges.
class SpriteRasterizer {
public:
    // rgba receives width * height * 4 bytes, rows from the top.
    static void Paint(const SpriteDescription& description, int width, int height,
                      std::vector<std::uint8_t>& rgba);
    // Signed distance in pixels from the shape's edge (negative inside) at pixel centre (x, y).
    static float Distance(const SpriteDescription& description, float width, float height, float x, float y);
    // How much of the pattern's second colour shows at pixel centre (x, y) of the body, from 0 to 1.
    static float PatternMix(const SpriteDescription& description, float width, float height, float x,
                            float y);
    // Lays a straight-alpha RGBA picture (rows from the top, pitch bytes apart) over rgba (width * height,
    // straight alpha) into the box at (x, y) of size (w, h) in pixels, averaging the picture's pixels under
    // each target pixel so that a large glyph shrinks without shimmer.
    static void ComposePicture(const std::uint8_t* picture, int pictureWidth, int pictureHeight, int pitch,
                               bool mirror, int width, int height, float x, float y, float w, float h,
                               std::vector<std::uint8_t>& rgba);

private:
    static void ApplyPattern(const SpriteDescription& description, int width, int height, float outlinePixels,
                             std::vector<std::uint8_t>& rgba);
};

}  // namespace Platform::Sdl
