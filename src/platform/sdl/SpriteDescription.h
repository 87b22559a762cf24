#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "platform/sdl/SpriteShape.h"

namespace Platform::Sdl {

// How one named sprite looks when the desktop draws it: a shape, its colours and an optional label.
struct SpriteDescription {
    SpriteShape shape = SpriteShape::RoundRect;
    Engine::Color fill = Engine::Color::White();
    std::optional<Engine::Color> outline;
    // Corner radius of a rounded rectangle as a fraction of the shorter side.
    float radius = 0.2f;
    // Outline thickness as a fraction of the shorter side.
    float outlineWidth = 0.06f;
    std::string label;
    Engine::Color labelColor = Engine::Color::White();
};

}  // namespace Platform::Sdl
