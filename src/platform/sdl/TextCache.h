#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace Platform::Sdl {

// Fonts by pixel size and the white textures of the strings drawn with them; colour is applied when
// drawing, so one texture serves every colour of a string.
class TextCache {
public:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path regularFont, std::filesystem::path boldFont);

    // Null when the font cannot be opened (reported once).
    TTF_Font* Font(int pixelSize, bool bold);
    // Null for an empty string or a failed render.
    const Entry* Get(std::string_view text, int pixelSize, bool bold);
    // A blended (anti-aliased) surface in the given colour, for composing into other images.
    SurfacePtr RenderSurface(std::string_view text, int pixelSize, bool bold, SDL_Color color);

    // Drops textures that were not used for a while once the cache has grown.
    void EndFrame();
    // After the renderer lost its textures.
    void ClearTextures() { _entries.clear(); }
    std::size_t TextureCount() const { return _entries.size(); }

private:
    // The font files are read once; opening a size from memory then costs no file access.
    const std::vector<std::uint8_t>& FontBytes(bool bold);

    SDL_Renderer* _renderer;
    std::filesystem::path _regularFont;
    std::filesystem::path _boldFont;
    std::vector<std::uint8_t> _regularBytes;
    std::vector<std::uint8_t> _boldBytes;
    std::map<std::pair<int, bool>, FontPtr> _fonts;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;
    std::uint64_t _frame = 0;
    bool _reportedMissingFont = false;
};

}  // namespace Platform::Sdl
