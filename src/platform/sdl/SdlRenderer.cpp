/*
 * Paints a scene through its cameras with SDL, building sprite and text textures as they are
 * needed and reusing them across frames. Draw gathers each camera's drawables and hands them to
 * DrawSprite or DrawText, which turn world positions into output pixels through a View. Textures
 * for sprites, glows and inline icons come from one cache keyed by name and size, which
 * MakeSpriteTexture fills; strings come from the text cache. Sprite entries are stamped with the
 * frame counter, so that Draw can drop long idle ones at its end. Screenshot reads back what was
 * drawn, so it belongs after Draw and before presenting.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/text/RichText.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SpriteRasterizer.h"

namespace Platform::Sdl {
namespace {

// A threshold rather than a hard limit: above this count, textures idle for more than kIdleFrames
// are dropped, while those in use stay however many there are. At 60 frames a second, 120 frames
// are two seconds.
constexpr std::size_t kKeepSpriteTextures = 384;
constexpr std::uint64_t kIdleFrames = 120;
constexpr int kMaxSpritePixels = 2048;

// Clamping first keeps an out-of-range colour from wrapping: 1.2 gives 255. Rounding takes 0.5 to
// 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Sizes snap to a few steps per octave so that a sprite under a scale tween reuses textures.
int SnapSize(float pixels) {
    const float v = std::max(pixels, 1.0f);
    if (v <= 32.0f) {
        return static_cast<int>(std::ceil(v));
    }
    // Above 32 pixels the sizes are twelfths of an octave, about 6 percent apart. Take 100: log2
    // is 6.644, times 12 is 79.7, rounded 80, and 2 to the power 80/12 is 101.6, so 102. Whole
    // sizes from 99 to 104 all land there. The result can be a little smaller than asked, so
    // callers draw into their own exact rectangle.
    const float step = std::round(std::log2(v) * 12.0f) / 12.0f;
    return std::min(static_cast<int>(std::ceil(std::exp2(step))), kMaxSpritePixels);
}

// SDL keeps the tint on the texture, and cached textures are shared, so it must be set before each
// copy.
void Tint(SDL_Texture* texture, const Engine::Color& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

// How much of its width a node shows after the turns about y up the tree (a card turning over): the world is
// drawn flat, so a quarter turn leaves an edge, and a face turned away (below 0) is not drawn at all.
float Facing(const Engine::Node& node) {
    // The turns multiply: 60 degrees gives 0.5, 120 gives -0.5, and a node and its parent both at
    // 180 give 1, so the face shows again.
    float facing = 1.0f;
    for (const Engine::Node* at = &node; at != nullptr; at = at->Parent()) {
        const float y = at->LocalEulerAngles().y;
        if (y != 0.0f) {
            facing *= std::cos(y * 3.14159265f / 180.0f);
        }
    }
    return facing;
}

constexpr float kGlowSpread = 1.35f;

float Brightness(const Engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// One piece of a laid-out line of text: a string texture or an inline icon.
struct Piece {
    // Points to an entry of the text cache; when null, the piece is an icon and SpriteTexture
    // makes its texture from icon and iconKey.
    const TextCache::Entry* text = nullptr;
    SpriteDescription icon;
    std::string iconKey;
    Engine::Color color;
    float width = 0.0f;
    float height = 0.0f;
    float gap = 0.0f;
};

}  // namespace

// Goes from world to camera pixels to output pixels, turning y over because the camera counts up
// from the bottom and SDL down from the top. With an output height of 720 and scaleY 2, a camera y
// of 90 gives 540.
SDL_FPoint SdlRenderer::View::ToScreen(const Engine::Vector3& world) const {
    const Engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x * scaleX, outputHeight - p.y * scaleY};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary sprites)
    : _renderer(renderer), _sprites(std::move(sprites)), _text(renderer, TextCache::FontsFor("en")) {}

// The surfaces in _pictures live in main memory and are not textures, so they stay and need not be
// rendered again.
void SdlRenderer::ClearTextures() {
    _spriteTextures.clear();
    _text.ClearTextures();
}

void SdlRenderer::Draw(const Engine::Scene& scene) {
    SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight);
    std::vector<Engine::Camera*> cameras = scene.FindAll<Engine::Camera>(false);
    std::erase_if(cameras, [](const Engine::Camera* c) { return !c->IsActiveAndEnabled(); });
    // Cameras paint from low depth to high, so a higher one covers a lower; the stable sort keeps
    // equal depths in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth < b->depth; });

    // Only the lowest camera's background is used and the clear happens once, so later cameras
    // draw over the earlier picture. With no camera the frame is black.
    const Engine::Color clear = cameras.empty() ? Engine::Color::Black() : cameras.front()->backgroundColor;
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(_renderer);

    for (const Engine::Camera* camera : cameras) {
        View view;
        view.camera = camera;
        view.scaleX = static_cast<float>(_outputWidth) / static_cast<float>(camera->PixelWidth());
        view.scaleY = static_cast<float>(_outputHeight) / static_cast<float>(camera->PixelHeight());
        view.outputHeight = static_cast<float>(_outputHeight);
        // orthographicSize is half the visible height in world units: at size 5 and 720 pixels,
        // one unit is 72 pixels.
        view.pixelsPerUnit = static_cast<float>(_outputHeight) / (2.0f * camera->orthographicSize);
        _items.clear();
        scene.CollectDrawables(*camera, _items);
        for (const Engine::DrawItem& item : _items) {
            if (item.sprite != nullptr) {
                DrawSprite(item, view);
            } else if (item.text != nullptr) {
                DrawText(item, view);
            }
        }
    }

    // Textures used in this Draw carry the number from before this step. An entry stamped 10 can
    // go once the counter reaches 131, if the cache is over its threshold.
    ++_frame;
    _text.EndFrame();
    if (_spriteTextures.size() > kKeepSpriteTextures) {
        std::erase_if(_spriteTextures,
                      [this](const auto& entry) { return entry.second.lastUsed + kIdleFrames < _frame; });
    }
}

void SdlRenderer::DrawSprite(const Engine::DrawItem& item, const View& view) {
    const Engine::SpriteRenderer& sprite = *item.sprite;
    // No name is a slot whose art is not assigned yet: nothing to draw, and no stand-in.
    if (sprite.color.a <= 0.0f || sprite.sprite.empty()) {
        return;
    }
    const Engine::Node& node = *item.node;
    const Engine::Vector3 scale = node.LossyScale();
    const float facing = Facing(node);
    // A face turned away has a negative facing, which becomes width 0 here and fails the size test
    // below.
    const float width = std::fabs(sprite.size.x * scale.x) * view.pixelsPerUnit * std::max(facing, 0.0f);
    const float height = std::fabs(sprite.size.y * scale.y) * view.pixelsPerUnit;
    if (width < 0.5f || height < 0.5f) {
        return;
    }
    const SDL_FPoint centre = view.ToScreen(node.Position());
    // A material the library describes is drawn as a glow of that look behind the sprite.
    if (!sprite.material.empty() && _sprites.Has(sprite.material)) {
        const float glowWidth = width * kGlowSpread;
        const float glowHeight = height * kGlowSpread;
        if (SDL_Texture* glow = SpriteTexture(sprite.material, _sprites.Find(sprite.material),
                                              SnapSize(glowWidth), SnapSize(glowHeight))) {
            // White keeps the glow in the material's own colours; only the sprite's alpha is
            // applied, so both fade together.
            Tint(glow, Engine::Color::White().WithAlpha(sprite.color.a));
            const SDL_FRect around{centre.x - glowWidth * 0.5f, centre.y - glowHeight * 0.5f, glowWidth,
                                   glowHeight};
            SDL_RenderCopyExF(_renderer, glow, nullptr, &around, -node.WorldRotationZ(), nullptr,
                              SDL_FLIP_NONE);
        }
    }
    // The corner of a turned sprite lies at most 0.71 of the longer side from its centre, so
    // testing with the whole longer side covers any angle. A 100 by 40 sprite has corners 54
    // pixels out and is tested with 100.
    const float reach = std::max(width, height);
    if (centre.x + reach < 0.0f || centre.y + reach < 0.0f ||
        centre.x - reach > static_cast<float>(_outputWidth) ||
        centre.y - reach > static_cast<float>(_outputHeight)) {
        return;
    }
    const SpriteDescription& description = _sprites.Find(sprite.sprite);
    const float turn = node.WorldRotationZ();
    // A plain or graded unturned rectangle (sky, ground, backdrops, covers) is drawn as two triangles with
    // vertex colours: no texture at any size, and no texture fill rate spent on the largest sprites.
    if (description.shape == SpriteShape::Rect && !description.outline &&
        (description.pattern == SpritePattern::Plain || description.pattern == SpritePattern::Gradient) &&
        description.picture.empty() && description.label.empty() && turn == 0.0f) {
        const Engine::Color& t = sprite.color;
        const auto tinted = [&t](const Engine::Color& f) {
            // There is no texture to tint, so the tint goes into the vertex colours: a fill of 0.8
            // under a tint of 0.5 gives 0.4, or byte 102.
            return SDL_Color{ToByte(f.r * t.r), ToByte(f.g * t.g), ToByte(f.b * t.b), ToByte(f.a * t.a)};
        };
        const SDL_Color top = tinted(description.fill);
        const SDL_Color bottom = description.pattern == SpritePattern::Gradient
                                     ? tinted(description.fill2.value_or(description.fill))
                                     : top;
        const float left = centre.x - width * 0.5f;
        const float right = centre.x + width * 0.5f;
        const float upper = centre.y - height * 0.5f;
        const float lower = centre.y + height * 0.5f;
        const SDL_Vertex corners[4] = {{{left, upper}, top, {0.0f, 0.0f}},
                                       {{right, upper}, top, {0.0f, 0.0f}},
                                       {{right, lower}, bottom, {0.0f, 0.0f}},
                                       {{left, lower}, bottom, {0.0f, 0.0f}}};
        static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
        // Geometry without a texture follows the draw blend mode, so a half-transparent cover
        // depends on this line to let the scene show through.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, nullptr, corners, 4, kTriangles, 6);
        return;
    }
    SDL_Texture* texture = SpriteTexture(sprite.sprite, description, SnapSize(width), SnapSize(height));
    if (texture == nullptr) {
        return;
    }
    Tint(texture, sprite.color);
    const SDL_FRect dst{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // Width and height came from absolute values, so the sign of the scale is brought back here as
    // a mirror.
    const int flip = (scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    // World turns are counter-clockwise with y up; SDL turns clockwise with y down.
    SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, -turn, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawText(const Engine::DrawItem& item, const View& view) {
    const Engine::TextRenderer& text = *item.text;
    if (text.text.empty() || text.color.a <= 0.0f) {
        return;
    }
    const Engine::Node& node = *item.node;
    const float linePixels = text.fontSize * std::fabs(node.LossyScale().y) * view.pixelsPerUnit;
    if (linePixels < 2.0f) {
        return;
    }
    // Text uses whole font sizes, 23.6 pixels as 24, so a scale tween can reuse string textures
    // between steps.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(linePixels)), 4, 512);
    TTF_Font* font = _text.Font(pixelSize, false);
    if (font == nullptr) {
        return;
    }

    std::vector<Engine::TextRun> runs;
    if (text.richText) {
        runs = Engine::RichText::Parse(text.text);
    } else {
        runs.push_back(Engine::TextRun{Engine::TextRun::Kind::Text, text.text, -1, std::nullopt, false});
    }

    // One line exists from the start, so lines.back() is valid for the first run and lines.size()
    // - 1 cannot wrap below 0.
    std::vector<std::vector<Piece>> lines(1);
    for (const Engine::TextRun& run : runs) {
        if (run.kind == Engine::TextRun::Kind::Sprite) {
            Piece piece;
            piece.icon = _sprites.InlineIcon(text.spriteSet, run.spriteIndex, run.text);
            // The leading control character keeps icon keys apart from sprite names in the shared
            // cache. An index of 0 or more identifies the icon by number, otherwise its text does.
            piece.iconKey = "\x1einline/" + text.spriteSet + "/" +
                            (run.spriteIndex >= 0 ? std::to_string(run.spriteIndex) : run.text);
            piece.height = static_cast<float>(TTF_FontAscent(font)) * 0.95f;
            piece.width = piece.height;
            piece.gap = piece.height * 0.08f;
            piece.color = Engine::Color::White().WithAlpha(text.color.a);
            lines.back().push_back(std::move(piece));
            continue;
        }
        Engine::Color color = run.color.value_or(text.color);
        // A run's own colour still fades with the whole text: alpha 0.5 under 0.8 gives 0.4.
        color.a = run.color ? run.color->a * text.color.a : text.color.a;
        std::string_view rest = run.text;
        // Each newline opens a new line, and the next run carries on at the end of the last one.
        // Two newlines in a row leave an empty part between them; a part without a cache entry
        // adds no piece, but its line still takes up height.
        while (true) {
            const std::size_t newline = rest.find('\n');
            const std::string_view part = rest.substr(0, newline);
            if (const TextCache::Entry* entry = _text.Get(part, pixelSize, run.bold)) {
                Piece piece;
                piece.text = entry;
                piece.width = static_cast<float>(entry->width);
                piece.height = static_cast<float>(entry->height);
                piece.color = color;
                lines.back().push_back(std::move(piece));
            }
            if (newline == std::string_view::npos) {
                break;
            }
            lines.emplace_back();
            rest.remove_prefix(newline + 1);
        }
    }

    const float facing = Facing(node);
    if (facing < 0.02f) {
        return;
    }
    // Narrowing the pieces and gaps before the lines are measured keeps the alignment right for
    // the narrowed block; heights stay as they are.
    if (facing < 1.0f) {
        for (std::vector<Piece>& line : lines) {
            for (Piece& piece : line) {
                piece.width *= facing;
                piece.gap *= facing;
            }
        }
    }
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    // Three lines with a skip of 30 and a font height of 28 make 88, so the block starts 44 pixels
    // above the anchor. Alignment moves lines sideways only.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineSkip + fontHeight;
    const SDL_FPoint anchor = view.ToScreen(node.Position());
    const double angle = -node.WorldRotationZ();
    float top = anchor.y - blockHeight * 0.5f;
    for (const std::vector<Piece>& line : lines) {
        float lineWidth = 0.0f;
        for (const Piece& piece : line) {
            // The gap counts twice because drawing adds it once before and once after each piece.
            lineWidth += piece.width + piece.gap * 2.0f;
        }
        float x = anchor.x;
        if (text.alignment == Engine::TextAlignment::Center) {
            x -= lineWidth * 0.5f;
        } else if (text.alignment == Engine::TextAlignment::Right) {
            x -= lineWidth;
        }
        for (const Piece& piece : line) {
            x += piece.gap;
            SDL_Texture* texture = nullptr;
            SDL_FRect dst{x, top, piece.width, piece.height};
            if (piece.text != nullptr) {
                texture = piece.text->texture.get();
            } else {
                dst.y = top + (fontHeight - piece.height) * 0.5f;
                texture =
                    SpriteTexture(piece.iconKey, piece.icon, SnapSize(piece.width), SnapSize(piece.height));
            }
            if (texture != nullptr) {
                // Light text gets a soft dark drop shadow so that counters and prices read on any ground.
                if (piece.text != nullptr && Brightness(piece.color) > 0.55f) {
                    const float offset = std::max(1.0f, static_cast<float>(pixelSize) / 14.0f);
                    SDL_FRect shadow{dst.x + offset * 0.6f, dst.y + offset, dst.w, dst.h};
                    Tint(texture, Engine::Color{0.1f, 0.08f, 0.05f, 0.6f * piece.color.a});
                    // Measured from dst and not from shadow, so the pivot shifts along with the
                    // shadow. Turned text then keeps its shadow down and to the right on the
                    // screen.
                    const SDL_FPoint shadowPivot{anchor.x - dst.x, anchor.y - dst.y};
                    SDL_RenderCopyExF(_renderer, texture, nullptr, &shadow, angle, &shadowPivot,
                                      SDL_FLIP_NONE);
                }
                // The shadow was drawn from the same texture, so the tint must be set again for
                // the text itself.
                Tint(texture, piece.color);
                // Turning about the node keeps every piece of the block in place relative to the others.
                const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
                SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
            }
            x += piece.width + piece.gap;
        }
        top += lineSkip;
    }
}

SDL_Texture* SdlRenderer::SpriteTexture(std::string_view key, const SpriteDescription& description, int width,
                                        int height) {
    // The zero byte ends the name, so a name ending in digits cannot run into the size. The key
    // holds name and size but not the description, so one name must stand for one look as long as
    // its entries live.
    _key.assign(key);
    _key += '\0';
    _key += std::to_string(width);
    _key += 'x';
    _key += std::to_string(height);
    auto found = _spriteTextures.find(_key);
    if (found == _spriteTextures.end()) {
        CachedSprite cached;
        cached.texture = MakeSpriteTexture(description, width, height);
        if (!cached.texture) {
            // A failure is not cached, so the next draw tries again.
            return nullptr;
        }
        found = _spriteTextures.emplace(_key, std::move(cached)).first;
        ++_spriteTexturesMade;
    }
    // The returned pointer belongs to the cache and ends with its entry, at the close of a later
    // Draw or in ClearTextures.
    found->second.lastUsed = _frame;
    return found->second.texture.get();
}

TexturePtr SdlRenderer::MakeSpriteTexture(const SpriteDescription& description, int width, int height) {
    // _pixels is a shared scratch buffer. The surface below wraps it without a copy, so it must
    // not be repainted or resized until the texture has been made from it.
    SpriteRasterizer::Paint(description, width, height, _pixels);
    if (!description.picture.empty()) {
        if (const SDL_Surface* picture = Picture(description.picture)) {
            const float boxW = static_cast<float>(width) * description.pictureScale;
            const float boxH = static_cast<float>(height) * description.pictureScale;
            const float aspect = static_cast<float>(picture->w) / static_cast<float>(picture->h);
            // Fits the picture into the box without changing its shape: 200 by 100 in a box of 80
            // by 80 becomes 80 by 40.
            const float fitW = std::min(boxW, boxH * aspect);
            const float fitH = fitW / aspect;
            const float centreX = static_cast<float>(width) * (0.5f + description.pictureX);
            // pictureY counts upward while pixel rows run downward, hence the minus: 0.1 puts the
            // centre 40 percent from the top.
            const float centreY = static_cast<float>(height) * (0.5f - description.pictureY);
            SpriteRasterizer::ComposePicture(static_cast<const std::uint8_t*>(picture->pixels), picture->w,
                                             picture->h, picture->pitch, description.pictureFlip, width,
                                             height, centreX - fitW * 0.5f, centreY - fitH * 0.5f, fitW, fitH,
                                             _pixels);
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    if (!description.label.empty() && width >= 12 && height >= 10) {
        int labelPixels = std::max(6, static_cast<int>(static_cast<float>(height) * 0.42f));
        int labelWidth = 0;
        int labelHeight = 0;
        if (TTF_Font* font = _text.Font(labelPixels, true)) {
            TTF_SizeUTF8(font, description.label.c_str(), &labelWidth, &labelHeight);
            const float room = static_cast<float>(width) * 0.84f;
            // On a 100 by 100 sprite the label starts at 42 pixels with 84 of room. If it measures
            // 120 wide, the size becomes 42 * 84 / 120, cut to 29. The minimum of 6 wins over the
            // fit.
            if (static_cast<float>(labelWidth) > room) {
                labelPixels = std::max(6, static_cast<int>(static_cast<float>(labelPixels) * room /
                                                           static_cast<float>(labelWidth)));
            }
        }
        const Engine::Color c = description.labelColor;
        SurfacePtr label = _text.RenderSurface(description.label, labelPixels, true,
                                               SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        if (label) {
            SDL_SetSurfaceBlendMode(label.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{(width - label->w) / 2, (height - label->h) / 2, label->w, label->h};
            SDL_BlitSurface(label.get(), nullptr, surface.get(), &at);
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

const SDL_Surface* SdlRenderer::Picture(const std::string& picture) {
    auto found = _pictures.find(picture);
    if (found == _pictures.end()) {
        // The result is stored even when it is null, so a picture that failed is not tried again
        // for each size; callers must test for null.
        found = _pictures.emplace(picture, _text.RenderPicture(picture)).first;
    }
    return found->second.get();
}

bool SdlRenderer::Screenshot(const std::filesystem::path& file) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Four bytes per pixel with rows packed tightly, matching the pitch of width * 4 given to SDL.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Engine::Log::Error(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The back buffer's alpha is not meaningful; the picture is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (!PngWriter::Write(file, width, height, pixels.data())) {
        Engine::Log::Error("Screenshot: cannot write " + file.string());
        return false;
    }
    Engine::Log::Info("Screenshot written to " + file.string());
    return true;
}

}  // namespace Platform::Sdl
