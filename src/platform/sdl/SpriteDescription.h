#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "platform/sdl/SpriteShape.h"

namespace Platform::Sdl {

// How one named sprite looks when the desktop draws it: a shape with its colours and surface pattern, an
// optional picture (a glyph of the colour picture font) over it, and an optional label.
struct SpriteDescription {
    SpriteShape shape = SpriteShape::RoundRect;
    Engine::Color fill = Engine::Color::White();
    std::optional<Engine::Color> outline;
    // Corner radius of a rounded rectangle as a fraction of the shorter side.
    float radius = 0.2f;
    // Outline thickness as a fraction of the shorter side.
    float outlineWidth = 0.06f;
    SpritePattern pattern = SpritePattern::Plain;
    // The pattern's colour (the gradient's bottom, the furrows, stripes and road marks).
    std::optional<Engine::Color> fill2;
    // UTF-8 text of the picture (one glyph or one joined sequence); empty for none.
    std::string picture;
    // The picture's size as a fraction of the box, its centre's offset in fractions of the box (x right,
    // y up) and whether it is mirrored left to right.
    float pictureScale = 1.0f;
    float pictureX = 0.0f;
    float pictureY = 0.0f;
    bool pictureFlip = false;
    std::string label;
    Engine::Color labelColor = Engine::Color::White();
};

}  // namespace Platform::Sdl
