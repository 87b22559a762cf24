/*
 * Holds the content folder to what the game needs to draw it. A fixture loads sprites.json into a
 * new SpriteLibrary before each test. The tests then compare that library with the names in the
 * other JSON files, the sprites of a running game session and the glyphs of the picture font,
 * while the last one searches the credits text. Two helpers do the groundwork: one gathers sprite
 * names from parsed JSON, the other splits picture strings into code points for the font lookup.
 * SDL_ttf has to be running before a TextCache opens a font, so the suite starts it once and stops
 * it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/GameSession.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextCache.h"

namespace Platform::Sdl {
namespace {

const std::filesystem::path kContent = QUILLO_CONTENT_DIR;

// Reads the bytes unchanged. A file that cannot be opened comes back as empty text rather than as
// an error, so callers notice it only through what they fail to find in the result.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decodes UTF-8 and expects well-formed input. The lead byte gives the sequence length and each
// following byte adds six bits: F0 9F A5 95 has length 4, starts as 0, and grows through 1F and
// 7E5 to 1F955. A sequence cut off by the end of the string stops early instead of reading past
// it.
std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift drops the length marker from the lead byte, leaving 5, 4 or 3 value bits for
        // lengths 2, 3 and 4.
        std::uint32_t value = length == 1 ? c : c & (0x7Fu >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            value =
                (value << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        out.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Joiners, variation selectors and skin-tone or hair modifiers only shape the glyph before them.
bool IsModifier(std::uint32_t c) {
    return c == 0x200D || c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x1F9B0 && c <= 0x1F9B3) ||
           c == 0x2640 || c == 0x2642;
}

struct ArtContentTest : ::testing::Test {
    SpriteLibrary library;

    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override { ASSERT_TRUE(library.Load(kContent / "sprites.json")); }
};

// Walks the tree depth first. An object passes each member's own name down, while an array passes
// on the key it was found under, so {"sprites": ["a", "b"]} yields both a and b. A string counts
// when its key contains "sprite" in either capitalisation, except for the exact key spriteSet.
void CollectSpriteReferences(const Engine::Json& json, const std::string& key,
                             std::vector<std::string>& out) {
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) {
            CollectSpriteReferences(value, name, out);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) {
            CollectSpriteReferences(value, key, out);
        }
    } else if (json.is_string() && key != "spriteSet" &&
               (key.find("sprite") != std::string::npos || key.find("Sprite") != std::string::npos)) {
        out.push_back(json.get<std::string>());
    }
}

TEST_F(ArtContentTest, EverySpriteTheContentNamesIsDescribed) {
    // The iterator does not descend into subfolders, so just the JSON files directly in the
    // content folder are examined.
    for (const auto& entry : std::filesystem::directory_iterator(kContent)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "sprites.json") {
            continue;
        }
        std::string error;
        const auto json = Engine::TryParse(ReadText(entry.path()), &error);
        ASSERT_TRUE(json.has_value()) << entry.path() << ": " << error;
        std::vector<std::string> names;
        CollectSpriteReferences(*json, "", names);
        for (const std::string& name : names) {
            // An empty name is accepted, since it stands for a slot with no art assigned.
            EXPECT_TRUE(name.empty() || library.Has(name)) << entry.path().filename() << " names " << name;
        }
    }
}

TEST_F(ArtContentTest, TheStartedFarmDrawsOnlyDescribedPicturesWithoutNameLabels) {
    GameTests::GameSession session;
    session.Platform().Frames(1);
    // The loading cover is up from the first frame; then the farm itself.
    for (bool ready : {false, true}) {
        if (ready) {
            ASSERT_TRUE(session.RunUntilReady());
            session.Platform().Frames(5);
        }
        int drawn = 0;
        for (const Engine::SpriteRenderer* sprite :
             session.App().GetScene().FindAll<Engine::SpriteRenderer>(true)) {
            if (sprite->sprite.empty()) {
                continue;
            }
            EXPECT_TRUE(library.Has(sprite->sprite))
                << sprite->GetNode().Name() << " asks for \"" << sprite->sprite << "\", which has no picture";
            if (sprite->GetNode().ActiveInTree() && sprite->Enabled() && library.Has(sprite->sprite)) {
                ++drawn;
                EXPECT_TRUE(library.Find(sprite->sprite).label.empty())
                    << sprite->sprite << " shows the label \"" << library.Find(sprite->sprite).label << "\"";
            }
        }
        // Without a minimum, a scene that failed to fill would pass with nothing checked.
        EXPECT_GT(drawn, 10);
    }
}

TEST_F(ArtContentTest, EveryPictureIsInTheColourFontAndDrawsInColour) {
    TextCache text(nullptr, TextCache::FontsFor("en"));
    int pictures = 0;
    for (const std::string& name : library.Names()) {
        const SpriteDescription& description = library.Find(name);
        if (description.picture.empty()) {
            continue;
        }
        ++pictures;
        for (const std::uint32_t c : CodePoints(description.picture)) {
            if (!IsModifier(c)) {
                EXPECT_TRUE(text.HasPicture(c)) << name << ": U+" << std::hex << c << " is not in the font";
            }
        }
        // The cache was built without a renderer, so the picture is examined as a surface in
        // memory and no texture is involved.
        SurfacePtr surface = text.RenderPicture(description.picture);
        ASSERT_TRUE(surface) << name;
        int coloured = 0;
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                // Rows are stepped by pitch, not by width times four, because a surface may pad
                // its rows.
                const std::uint8_t* p = pixels + y * surface->pitch + x * 4;
                // Counts pixels that are more than half opaque and not grey. A glyph drawn in
                // plain white or black has equal channels and adds nothing, which is how a
                // monochrome fallback would show up.
                coloured += p[3] > 128 && (p[0] != p[1] || p[1] != p[2]) ? 1 : 0;
            }
        }
        EXPECT_GT(coloured, 200) << name << " drew no colour picture";
    }
    EXPECT_GT(pictures, 60);
}

TEST_F(ArtContentTest, TheCreditsNameEveryThirdPartyFileAndItsLicence) {
    const std::string credits = ReadText(kContent / "art" / "CREDITS.md");
    for (const char* file : {TextCache::kPictureFont, TextCache::kRegularFont, TextCache::kBoldFont,
                             TextCache::kJapaneseRegularFont, TextCache::kJapaneseBoldFont}) {
        // The credits are searched for the bare file name, so a folder in the font constant makes
        // no difference.
        const std::string name = std::filesystem::path(file).filename().string();
        EXPECT_NE(credits.find(name), std::string::npos) << "CREDITS.md does not name " << name;
    }
    for (const char* licence : {"SIL Open Font License", "Bitstream Vera"}) {
        EXPECT_NE(credits.find(licence), std::string::npos) << licence;
    }
}

}  // namespace
}  // namespace Platform::Sdl
