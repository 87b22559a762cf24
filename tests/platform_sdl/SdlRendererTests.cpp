/*
 * Runs SdlRenderer and TextCache on SDL's software renderer, which draws into a surface in memory
 * and needs no window. The tests cover the font picked for a language, a language switch on a live
 * renderer, and a texture count that stays flat once a scene has been drawn. Lifetimes nest: the
 * target surface outlives the SDL_Renderer made on it, and the SdlRenderer lives in an inner block
 * so that it is gone before SDL_DestroyRenderer runs.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextCache.h"

namespace Platform::Sdl {
namespace {

struct SdlRendererTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(SdlRendererTest, JapaneseTextsGetTheJapaneseFontAndOtherLanguagesDejaVu) {
    EXPECT_EQ(TextCache::FontsFor("ja").regular, TextCache::kJapaneseRegularFont);
    EXPECT_EQ(TextCache::FontsFor("ja-JP").bold, TextCache::kJapaneseBoldFont);
    // The code "jam" begins with "ja" but is a different language, so matching on the first two
    // letters alone would fail here.
    for (const char* language : {"en", "de", "jam", ""}) {
        EXPECT_EQ(TextCache::FontsFor(language).regular, TextCache::kRegularFont) << language;
    }
}

TEST_F(SdlRendererTest, ALanguageSwitchToJapanesePicksAFontWithJapaneseGlyphs) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
        SdlRenderer renderer(software, SpriteLibrary{});
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kRegularFont);
        renderer.SetLanguage("ja");
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kJapaneseRegularFont);
        // Switching back matters too: the renderer must follow each change, not just the first one
        // away from its starting font.
        renderer.SetLanguage("en");
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kRegularFont);
    }
    // The glyph check opens the font through a cache of its own, because a path that matches the
    // constant does not prove that the file loads or holds these characters.
    TextCache text(nullptr, TextCache::FontsFor("ja"));
    TTF_Font* font = text.Font(24, false);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u3042'));  // Hiragana A.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u5F37'));  // The first sign of the word "upgrade".
    SDL_DestroyRenderer(software);
}

TEST_F(SdlRendererTest, SteadyFramesMakeNoNewTextures) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
        Headless::HeadlessPlatform platform;
        Engine::Scene& scene = platform.App().GetScene();
        scene.CreateNode("Camera").AddComponent<Engine::Camera>();
        SpriteLibrary library;
        ASSERT_TRUE(library.Parse(R"({"carrot": {"shape": "none", "picture": "🥕"},
            "soil": {"shape": "roundrect", "fill": "#8B5A2B", "pattern": "furrows"},
            "sky": {"shape": "rect", "fill": "#8BD3F7", "pattern": "gradient", "fill2": "#FFFFFF"}})",
                                  "test"));
        for (const char* name : {"carrot", "soil", "sky"}) {
            scene.CreateNode(name).AddComponent<Engine::SpriteRenderer>(name).size = {2.0f, 1.5f};
        }
        scene.CreateNode("Count").AddComponent<Engine::TextRenderer>().text = "12.5";
        // A slot whose art is not assigned yet draws nothing (no stand-in box).
        scene.CreateNode("Unassigned").AddComponent<Engine::SpriteRenderer>().size = {2.0f, 1.5f};
        platform.Frames(1);
        // The library is moved into the renderer, so its entries must be parsed before this line
        // and the local must not be used after it.
        SdlRenderer renderer(software, std::move(library));
        renderer.Draw(scene);
        // The picture, the soil and the count; the graded sky needs none.
        EXPECT_EQ(renderer.TexturesMade(), 3u);
        // Nothing in the scene changes between these draws, so each texture must be found again.
        // Remaking all three on each draw would bring the count to 18.
        for (int frame = 0; frame < 5; ++frame) {
            renderer.Draw(scene);
        }
        EXPECT_EQ(renderer.TexturesMade(), 3u);
    }
    SDL_DestroyRenderer(software);
}

}  // namespace
}  // namespace Platform::Sdl
