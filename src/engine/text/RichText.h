#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextRun.h"

namespace Engine {

// Reads the small tag language of the game's texts into styled runs:
// <sprite=N>, <sprite="name">, <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <b>, </b>.
// Colour names: white, black, red, green, blue, yellow, orange, purple, grey and gray (any case; the
// value may also be quoted). An unknown or malformed tag, and a closing tag with nothing open, stay in
// the text as they were written, so no character is ever lost. Bytes outside tags pass through
// untouched, so UTF-8 text survives as is.
class RichText {
public:
    // Adjacent characters of one style form one run; a sprite is always a run of its own.
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its tags and sprites, as a plain label would show it.
    static std::string StripTags(std::string_view text);
    // A colour by name or "#RRGGBB[AA]", as a <color=...> tag reads it.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
