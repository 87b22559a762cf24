#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SpriteDescription.h"

namespace Platform::Sdl {

// The sprite descriptions of content/sprites.json by name, with a readable stand-in for any name it lacks.
//
// File format: {"name": {"shape": "rect|roundrect|circle|ellipse|triangle|diamond|none", "fill": "#RRGGBBAA",
// "outline": "#RRGGBBAA", "radius": 0.2, "outlineWidth": 0.06, "pattern":
// "plain|gradient|furrows|stripes|road|soft", "fill2": "#...", "picture": "a glyph", "pictureScale": 1,
// "pictureX": 0, "pictureY": 0, "pictureFlip": false, "label": "text", "labelColor": "#..."}}.
// Colours also take #RRGGBB and the rich-text colour names.
class SpriteLibrary {
public:
    // The set a text without a spriteSet of its own draws its <sprite=N> icons from.
    static constexpr std::string_view kDefaultSpriteSet = "icons";

    // Logs each problem with the source name (and line for a parse error); a bad entry is skipped and its
    // name falls back to the stand-in. Returns false if anything was wrong.
    bool Load(const std::filesystem::path& file);
    bool Parse(std::string_view text, std::string_view sourceName);

    void Add(std::string name, SpriteDescription description);
    bool Has(std::string_view name) const;
    std::size_t Size() const { return _sprites.size(); }
    // Every described name, sorted.
    std::vector<std::string> Names() const;
    // Never fails: an unknown name gets DefaultFor(name), made (and warned about) once.
    const SpriteDescription& Find(std::string_view name) const;

    // A rounded rectangle in a colour hashed from the name, labelled with the name's initials.
    static SpriteDescription DefaultFor(std::string_view name);
    // The icon a rich text's <sprite=N> shows: "set/N" (or "set/name", or a sprite called name) when
    // described, else a coin.
    SpriteDescription InlineIcon(std::string_view spriteSet, int index, std::string_view name) const;
    // Up to two letters that stand for a name: "FieldTile" and "field_tile" give "FT", "coin" gives "Co".
    static std::string Initials(std::string_view name);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, SpriteDescription, StringHash, std::equal_to<>> _sprites;
    mutable std::map<std::string, SpriteDescription, std::less<>> _standIns;
};

}  // namespace Platform::Sdl
