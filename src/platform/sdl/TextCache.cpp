/*
 * Turns strings into textures or surfaces through SDL_ttf, reusing what it has already made. Get
 * looks a string up by text, size and weight, and on a miss goes through RenderSurface, Font and
 * FontBytes, so a font file is read only for a size that is not open yet. Fonts opened from memory
 * keep reading the byte vectors, which must therefore outlive them. Pointers from Get hold until
 * EndFrame, SetLanguage or ClearTextures drops the entry.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <fstream>

#include "engine/log/Log.h"

namespace Platform::Sdl {
namespace {

constexpr std::size_t kKeepTextures = 512;
constexpr std::uint64_t kIdleFrames = 120;

}  // namespace

// The size test comes before language[2], so a bare "ja" is not indexed past its end; "jav" falls
// through to the default fonts because its third character is no separator.
TextCache::FontFiles TextCache::FontsFor(std::string_view language) {
    // "ja", "ja-JP" and "ja_JP" all read as Japanese.
    if (language.substr(0, 2) == "ja" && (language.size() == 2 || language[2] == '-' || language[2] == '_')) {
        return {kJapaneseRegularFont, kJapaneseBoldFont};
    }
    return {kRegularFont, kBoldFont};
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts)
    : _renderer(renderer), _files(std::move(fonts)) {}

void TextCache::SetLanguage(std::string_view language) {
    FontFiles wanted = FontsFor(language);
    if (wanted.regular == _files.regular && wanted.bold == _files.bold) {
        return;
    }
    _files = std::move(wanted);
    // Fonts go before the bytes they were opened from, since SDL_RWFromConstMem makes no copy. The
    // picture font stays, as it does not depend on the language.
    _fonts.clear();
    _entries.clear();
    _regularBytes.clear();
    _boldBytes.clear();
    _reportedMissingFont = false;
}

SurfacePtr TextCache::RenderPicture(std::string_view picture) {
    if (picture.empty()) {
        return nullptr;
    }
    if (!_pictureFont) {
        _pictureFont.reset(TTF_OpenFont(kPictureFont, kPictureFontSize));
        if (!_pictureFont) {
            if (!_reportedMissingPictureFont) {
                Engine::Log::Error(std::string("Text: cannot open the picture font ") + kPictureFont + ": " +
                                   TTF_GetError());
                _reportedMissingPictureFont = true;
            }
            return nullptr;
        }
    }
    // A string_view need not end in a NUL, which the C call relies on.
    const std::string owned(picture);
    SurfacePtr glyphs(
        TTF_RenderUTF8_Blended(_pictureFont.get(), owned.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) {
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool TextCache::HasPicture(std::uint32_t codePoint) {
    if (!_pictureFont) {
        _pictureFont.reset(TTF_OpenFont(kPictureFont, kPictureFontSize));
    }
    return _pictureFont && TTF_GlyphIsProvided32(_pictureFont.get(), codePoint) != 0;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // Clamped before the lookup, so sizes 1 and 4 share one open font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto found = _fonts.find({pixelSize, bold});
    if (found != _fonts.end()) {
        return found->second.get();
    }
    const std::vector<std::uint8_t>& bytes = FontBytes(bold);
    FontPtr font;
    if (!bytes.empty()) {
        font.reset(
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize));
    }
    // A bold face that cannot be opened falls back to the regular one; the second call passes
    // false, so the recursion ends there.
    if (!font && bold) {
        return Font(pixelSize, false);
    }
    if (!font) {
        if (!_reportedMissingFont) {
            Engine::Log::Error("Text: cannot open the font " + _files.regular.string());
            _reportedMissingFont = true;
        }
        return nullptr;
    }
    TTF_Font* raw = font.get();
    _fonts.emplace(std::pair{pixelSize, bold}, std::move(font));
    return raw;
}

const std::vector<std::uint8_t>& TextCache::FontBytes(bool bold) {
    std::vector<std::uint8_t>& bytes = bold ? _boldBytes : _regularBytes;
    if (bytes.empty()) {
        // Opened at the end so that tellg gives the size. A failed read leaves the vector empty,
        // which Font takes as no font, and the next call tries the file again.
        std::ifstream in(bold ? _files.bold : _files.regular, std::ios::binary | std::ios::ate);
        const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : 0;
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
                bytes.clear();
            }
        }
    }
    return bytes;
}

SurfacePtr TextCache::RenderSurface(std::string_view text, int pixelSize, bool bold, SDL_Color color) {
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr || text.empty()) {
        return nullptr;
    }
    const std::string owned(text);
    return SurfacePtr(TTF_RenderUTF8_Blended(font, owned.c_str(), color));
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) {
        return nullptr;
    }
    // The NUL keeps text and size apart: without it "1" at size 12 and "11" at size 2 would both
    // give "112r".
    _key.assign(text);
    _key += '\0';
    _key += std::to_string(pixelSize);
    _key += bold ? 'b' : 'r';
    auto found = _entries.find(_key);
    if (found == _entries.end()) {
        SurfacePtr surface = RenderSurface(text, pixelSize, bold, SDL_Color{255, 255, 255, 255});
        if (!surface) {
            return nullptr;
        }
        Entry entry;
        entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
        if (!entry.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        ++_texturesMade;
        entry.width = surface->w;
        entry.height = surface->h;
        found = _entries.emplace(_key, std::move(entry)).first;
    }
    found->second.lastUsed = _frame;
    return &found->second;
}

void TextCache::EndFrame() {
    ++_frame;
    if (_entries.size() <= kKeepTextures) {
        return;
    }
    // With lastUsed 10 an entry survives frame 130 and goes at 131. Strings used more recently
    // stay, so the cache can remain above kKeepTextures.
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed + kIdleFrames < _frame; });
}

}  // namespace Platform::Sdl
