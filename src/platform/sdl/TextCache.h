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

    // The font files of one script.
    struct FontFiles {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };

    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kJapaneseRegularFont =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kJapaneseBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr const char* kPictureFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // The colour picture font holds bitmaps at this one size only.
    static constexpr int kPictureFontSize = 109;

    // The fonts a language's texts are drawn with: Japanese needs its own glyphs, every other language
    // reads in DejaVu.
    static FontFiles FontsFor(std::string_view language);

    TextCache(SDL_Renderer* renderer, FontFiles fonts);

    // Switches the fonts (and drops the cached sizes and strings) when the language needs other ones.
    void SetLanguage(std::string_view language);
    const FontFiles& Fonts() const { return _files; }

    // Null when the font cannot be opened (reported once).
    TTF_Font* Font(int pixelSize, bool bold);
    // Null for an empty string or a failed render.
    const Entry* Get(std::string_view text, int pixelSize, bool bold);
    // A blended (anti-aliased) surface in the given colour, for composing into other images.
    SurfacePtr RenderSurface(std::string_view text, int pixelSize, bool bold, SDL_Color color);
    // A picture glyph of the colour font as RGBA32 at the font's own size; null when it cannot be drawn.
    SurfacePtr RenderPicture(std::string_view picture);
    // Whether the colour font holds a picture for the code point.
    bool HasPicture(std::uint32_t codePoint);

    // Drops textures that were not used for a while once the cache has grown.
    void EndFrame();
    // After the renderer lost its textures.
    void ClearTextures() { _entries.clear(); }
    std::size_t TextureCount() const { return _entries.size(); }
    // Every texture made since the start, for the steady-state check.
    std::uint64_t TexturesMade() const { return _texturesMade; }

private:
    // The font files are read once; opening a size from memory then costs no file access.
    const std::vector<std::uint8_t>& FontBytes(bool bold);

    SDL_Renderer* _renderer;
    FontFiles _files;
    FontPtr _pictureFont;
    bool _reportedMissingPictureFont = false;
    std::uint64_t _texturesMade = 0;
    std::vector<std::uint8_t> _regularBytes;
    std::vector<std::uint8_t> _boldBytes;
    std::map<std::pair<int, bool>, FontPtr> _fonts;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;
    std::uint64_t _frame = 0;
    bool _reportedMissingFont = false;
};

}  // namespace Platform::Sdl
