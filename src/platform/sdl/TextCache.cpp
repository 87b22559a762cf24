#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <fstream>

#include "engine/log/Log.h"

namespace Platform::Sdl {
namespace {

constexpr std::size_t kKeepTextures = 512;
constexpr std::uint64_t kIdleFrames = 120;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regularFont,
                     std::filesystem::path boldFont)
    : _renderer(renderer), _regularFont(std::move(regularFont)), _boldFont(std::move(boldFont)) {}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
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
    if (!font && bold) {
        return Font(pixelSize, false);
    }
    if (!font) {
        if (!_reportedMissingFont) {
            Engine::Log::Error("Text: cannot open the font " + _regularFont.string());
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
        std::ifstream in(bold ? _boldFont : _regularFont, std::ios::binary | std::ios::ate);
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
    std::erase_if(_entries, [this](const auto& item) { return item.second.lastUsed + kIdleFrames < _frame; });
}

}  // namespace Platform::Sdl
