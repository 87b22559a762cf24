#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/DrawItem.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextCache.h"

namespace Engine {
class Camera;
class Scene;
class TextRenderer;
}  // namespace Engine

namespace Platform::Sdl {

// Draws a scene through its cameras with an SDL_Renderer: procedural sprites and SDL_ttf text.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SpriteLibrary sprites);

    // Every active, enabled camera in ascending depth; the first one's background clears the frame.
    void Draw(const Engine::Scene& scene);
    // Reads back what was drawn (call before presenting).
    bool Screenshot(const std::filesystem::path& file) const;
    // After the renderer lost its textures (device reset).
    void ClearTextures();

    const SpriteLibrary& Sprites() const { return _sprites; }
    // Texts are drawn in the fonts of this language from the next frame on.
    void SetLanguage(std::string_view language) { _text.SetLanguage(language); }
    const TextCache& Text() const { return _text; }
    // Sprite and string textures made since the start; a steady frame adds none.
    std::uint64_t TexturesMade() const { return _spriteTexturesMade + _text.TexturesMade(); }

private:
    struct CachedSprite {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };

    // Screen mapping of one camera onto the output, in SDL's top-left pixels.
    struct View {
        const Engine::Camera* camera = nullptr;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float outputHeight = 0.0f;
        float pixelsPerUnit = 1.0f;
        SDL_FPoint ToScreen(const Engine::Vector3& world) const;
    };

    void DrawSprite(const Engine::DrawItem& item, const View& view);
    void DrawText(const Engine::DrawItem& item, const View& view);
    SDL_Texture* SpriteTexture(std::string_view key, const SpriteDescription& description, int width,
                               int height);
    TexturePtr MakeSpriteTexture(const SpriteDescription& description, int width, int height);
    // The picture's glyphs at the font's size, rendered once per picture.
    const SDL_Surface* Picture(const std::string& picture);

    SDL_Renderer* _renderer;
    SpriteLibrary _sprites;
    TextCache _text;
    std::unordered_map<std::string, CachedSprite> _spriteTextures;
    std::unordered_map<std::string, SurfacePtr> _pictures;
    std::uint64_t _spriteTexturesMade = 0;
    std::vector<Engine::DrawItem> _items;
    std::vector<std::uint8_t> _pixels;
    std::string _key;
    std::uint64_t _frame = 0;
    int _outputWidth = 0;
    int _outputHeight = 0;
};

}  // namespace Platform::Sdl
