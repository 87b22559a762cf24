/*
 * Checks the choice of font by language, first through TextCache::FontsFor alone and then through
 * a renderer whose language changes while it is in use. Drawing goes to a small surface in memory,
 * so no window is needed, and SDL_ttf stays up for the whole suite.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextCache.h"

namespace Platform::Sdl {
namespace {

struct TextFontTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(TextFontTest, JapaneseTextsGetTheJapaneseFontAndOtherLanguagesDejaVu) {
    EXPECT_EQ(TextCache::FontsFor("ja").regular, TextCache::kJapaneseRegularFont);
    EXPECT_EQ(TextCache::FontsFor("ja-JP").bold, TextCache::kJapaneseBoldFont);
    // "jam" guards against treating any code that begins with "ja" as Japanese.
    for (const char* language : {"en", "de", "jam", ""}) {
        EXPECT_EQ(TextCache::FontsFor(language).regular, TextCache::kRegularFont) << language;
    }
}

TEST_F(TextFontTest, ALanguageSwitchToJapanesePicksAFontWithJapaneseGlyphs) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
        // An empty library is enough, since no sprite is drawn. The block ends the renderer's life
        // before the SDL_Renderer it uses is destroyed.
        SdlRenderer renderer(software, SpriteLibrary{});
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kRegularFont);
        renderer.SetLanguage("ja");
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kJapaneseRegularFont);
        renderer.SetLanguage("en");
        EXPECT_EQ(renderer.Text().Fonts().regular, TextCache::kRegularFont);
    }
    TextCache text(nullptr, TextCache::FontsFor("ja"));
    TTF_Font* font = text.Font(24, false);
    // Stops here if the font file did not open, because the glyph queries below need a valid font.
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u3042'));  // Hiragana A.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u5F37'));  // The first sign of the word "upgrade".
    SDL_DestroyRenderer(software);
}

}  // namespace
}  // namespace Platform::Sdl
