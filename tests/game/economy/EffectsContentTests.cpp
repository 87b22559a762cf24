/*
 * Checks that the effects description loads from the content folder and that bad entries are
 * reported without losing the defaults. Loading and parsing return a usable content object in
 * either case and append their problems to the caller's error list. The shipped file is also held
 * against the sprite list, so an effect can't name a sprite the list lacks.
 */
#include "game/scene/EffectsContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Scenes {
namespace {

TEST(EffectsContent, TheShippedFileLoadsWithoutProblems) {
    std::vector<std::string> errors;
    const EffectsContent content = EffectsContent::Load(QUILLO_CONTENT_DIR, errors);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(content.tapEffect.sprite, "particle_tap");
    // The comparison is exact, so the expected channels are divided by 255 in single precision,
    // with alpha at 1 for a fully opaque colour.
    EXPECT_EQ(content.waterParticle.color, Engine::Color(0x4F / 255.0f, 0xC3 / 255.0f, 0xF7 / 255.0f, 1.0f));
    EXPECT_EQ(content.diamondsParticle.spriteSet, "diamonds");
}

TEST(EffectsContent, EverySpriteItDrawsIsDescribedForTheDesktop) {
    std::vector<std::string> errors;
    const EffectsContent content = EffectsContent::Load(QUILLO_CONTENT_DIR, errors);
    std::ifstream in(std::string(QUILLO_CONTENT_DIR) + "/sprites.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto sprites = Engine::TryParse(text);
    ASSERT_TRUE(sprites.has_value());
    for (const std::string& name : content.SpriteNames()) {
        EXPECT_TRUE(sprites->contains(name)) << name;
    }
}

TEST(EffectsContent, ProblemsNameTheFileAndTheEffectAndKeepTheDefault) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text holds a single mistake, which must give exactly one message in the form file:
    // effect: problem.
    const Case cases[] = {
        {R"({"tapEffect": {"count": 0}})", "test.json: tapEffect: count must be a positive whole number"},
        {R"({"tapEffect": {"color": "#12"}})",
         "test.json: tapEffect: color must be a colour name or #RRGGBB[AA]"},
        {R"({"coinsParticle": {"sortingLayer": "Sky"}})",
         "test.json: coinsParticle: unknown sorting layer \"Sky\""},
        {R"({"vegetableParticle": {"rise": -1}})",
         "test.json: vegetableParticle: rise must be a positive number"},
        {R"({"sparkles": {}})", "test.json: sparkles: is not an effect of the game"},
        {R"({"waterParticle": 3})", "test.json: waterParticle: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const EffectsContent content = EffectsContent::Parse(c.text, "test.json", errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), c.problem);
        // Checked for every case: the field that was wrong, or was never mentioned, still has its
        // built-in value.
        EXPECT_EQ(content.tapEffect.count, EffectsContent().tapEffect.count);
        EXPECT_EQ(content.coinsParticle.sortingLayer, "TopUI");
    }
}

TEST(EffectsContent, AParseErrorGivesItsLine) {
    std::vector<std::string> errors;
    // The doubled comma sits on the third line of the text, after two line breaks.
    EffectsContent::Parse("{\n\"tapEffect\": {\n\"count\": 3,,\n}}", "test.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("test.json: "), std::string::npos);
    EXPECT_NE(errors.front().find("line 3"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace Scenes
