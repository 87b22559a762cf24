#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

// One stretch of rich text drawn in one style: plain text, or a single inline sprite.
struct TextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    // The characters of a text run; the sprite's name for a sprite given by name.
    std::string text;
    // The sprite's index for a sprite given by number, else -1.
    int spriteIndex = -1;
    // No colour means the text component's own colour.
    std::optional<Color> color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

}  // namespace Engine
