#include "platform/sdl/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/RichText.h"

namespace Platform::Sdl {
namespace {

// The sink holds a pointer to this fixture, so TearDown must put the previous sink back before the
// object is destroyed. Lines below or above Error level are dropped.
struct SpriteLibraryFixture : ::testing::Test {
    SpriteLibrary library;
    std::vector<std::string> errors;
    Engine::Log::Sink previous;

    void SetUp() override {
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override { Engine::Log::SetSink(previous); }
};

TEST_F(SpriteLibraryFixture, ContentSpritesLoadWithoutErrors) {
    EXPECT_TRUE(library.Load(std::filesystem::path(QUILLO_CONTENT_DIR) / "sprites.json"));
    // The message is evaluated just on failure, when the list has at least one element, so front()
    // is not reached on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(library.Has("button"));
    EXPECT_TRUE(library.Has("icons/0"));
}

TEST_F(SpriteLibraryFixture, ReadsEveryField) {
    ASSERT_TRUE(library.Parse(R"({"gem": {"shape": "diamond", "fill": "#FF000080", "outline": "#00FF00",
        "radius": 0.3, "outlineWidth": 0.1, "label": "G", "labelColor": "yellow"}})",
                              "test"));
    const SpriteDescription gem = library.Find("gem");
    EXPECT_EQ(gem.shape, SpriteShape::Diamond);
    // Eight hex digits put alpha last: 80 is 128, giving 128/255 or about 0.5. The six-digit
    // outline below gets full alpha.
    EXPECT_EQ(gem.fill, Engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(gem.outline, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(gem.radius, 0.3f);
    EXPECT_FLOAT_EQ(gem.outlineWidth, 0.1f);
    EXPECT_EQ(gem.label, "G");
    EXPECT_EQ(gem.labelColor, Engine::RichText::ParseColor("yellow"));
}

TEST_F(SpriteLibraryFixture, ASyntaxErrorNamesTheFileAndLine) {
    EXPECT_FALSE(library.Parse("{\n  \"a\": {\"shape\": \"rect\",}\n}", "sprites.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
}

TEST_F(SpriteLibraryFixture, ABadEntryIsReportedAndSkippedWhileTheOthersLoad) {
    const struct {
        const char* entry;
        const char* mentions;
    } cases[] = {
        {R"({"shape": "hexagon"})", "\"shape\""}, {R"({"fill": "#12"})", "\"fill\""},
        {R"({"outline": 3})", "\"outline\""},     {R"({"radius": 0.9})", "\"radius\""},
        {R"({"label": 1})", "\"label\""},         {R"({"size": 2})", "unknown field \"size\""},
        {R"("rect")", "expected an object"},
    };
    for (const auto& c : cases) {
        errors.clear();
        // A new library for each case keeps a "good" entry from an earlier round from hiding a
        // failed load. Parse returns false if an entry is bad, yet the valid entries remain
        // usable.
        SpriteLibrary fresh;
        const std::string text = std::string(R"({"good": {"shape": "rect"}, "bad": )") + c.entry + "}";
        EXPECT_FALSE(fresh.Parse(text, "f.json")) << c.entry;
        EXPECT_TRUE(fresh.Has("good"));
        EXPECT_FALSE(fresh.Has("bad"));
        ASSERT_EQ(errors.size(), 1u) << c.entry;
        EXPECT_NE(errors[0].find("sprite \"bad\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
}

TEST_F(SpriteLibraryFixture, UnknownNamesGetAStableLabelledStandIn) {
    const SpriteDescription tractor = library.Find("Tractor");
    EXPECT_EQ(tractor.shape, SpriteShape::RoundRect);
    EXPECT_EQ(tractor.label, "Tr");
    EXPECT_TRUE(tractor.outline.has_value());
    EXPECT_EQ(library.Find("Tractor").fill, tractor.fill);
    EXPECT_NE(library.Find("Silo").fill, tractor.fill);
    EXPECT_TRUE(errors.empty());
}

// A word starts at a separator or at a capital, and a run of capitals counts as one word, so
// "HUDIcon" splits into HUD and Icon and gives HI. A single word gives its first two letters, as
// "coin" gives Co, and a name without letters gives a question mark.
TEST(SpriteLibraryTests, InitialsStandForTheWordsOfAName) {
    const std::pair<const char*, const char*> cases[] = {
        {"FieldTile", "FT"}, {"field_tile", "FT"}, {"coin", "Co"},           {"x", "X"},
        {"", "?"},           {"__", "?"},          {"ui/shop-button", "US"}, {"HUDIcon", "HI"},
    };
    for (const auto& [name, initials] : cases) {
        EXPECT_EQ(SpriteLibrary::Initials(name), initials) << name;
    }
}

TEST(SpriteLibraryTests, InlineIconsComeFromTheirSetOrFallBackToACoin) {
    SpriteLibrary library;
    ASSERT_TRUE(library.Parse(R"({"icons/0": {"shape": "rect"}, "shop/2": {"shape": "triangle"},
                                  "gem": {"shape": "diamond"}})",
                              "test"));
    EXPECT_EQ(library.InlineIcon("", 0, "").shape, SpriteShape::Rect);
    // Set and index are joined into a sprite name, here "shop/2". With index -1 the name in the
    // third argument is used instead, and "shop/7", which is not described, ends at the circle of
    // the coin.
    EXPECT_EQ(library.InlineIcon("shop", 2, "").shape, SpriteShape::Triangle);
    EXPECT_EQ(library.InlineIcon("shop", -1, "gem").shape, SpriteShape::Diamond);
    EXPECT_EQ(library.InlineIcon("shop", 7, "").shape, SpriteShape::Circle);
}

}  // namespace
}  // namespace Platform::Sdl

namespace Platform::Sdl {
namespace {

TEST_F(SpriteLibraryFixture, ReadsPicturesAndPatternsAndRejectsBadOnes) {
    ASSERT_TRUE(library.Parse(R"({"carrot": {"shape": "none", "picture": "🥕", "pictureScale": 1.4,
        "pictureX": -0.2, "pictureY": 0.1, "pictureFlip": true},
        "soil": {"shape": "roundrect", "pattern": "furrows", "fill2": "#000000"}})",
                              "test"));
    const SpriteDescription& carrot = library.Find("carrot");
    EXPECT_EQ(carrot.shape, SpriteShape::None);
    EXPECT_EQ(carrot.picture, "🥕");
    EXPECT_FLOAT_EQ(carrot.pictureScale, 1.4f);
    EXPECT_FLOAT_EQ(carrot.pictureX, -0.2f);
    EXPECT_FLOAT_EQ(carrot.pictureY, 0.1f);
    EXPECT_TRUE(carrot.pictureFlip);
    EXPECT_EQ(library.Find("soil").pattern, SpritePattern::Furrows);
    ASSERT_TRUE(library.Find("soil").fill2.has_value());

    // Each text holds one bad value, such as a pattern that does not exist, a scale of 3 beyond
    // the allowed range, or a number where a boolean belongs. Each must produce exactly one error.
    for (const char* bad : {R"({"a": {"pattern": "zigzag"}})", R"({"a": {"picture": ""}})",
                            R"({"a": {"pictureScale": 3}})", R"({"a": {"pictureFlip": 1}})"}) {
        errors.clear();
        EXPECT_FALSE(library.Parse(bad, "test")) << bad;
        EXPECT_EQ(errors.size(), 1u) << bad;
    }
}

TEST_F(SpriteLibraryFixture, AMissingNameWarnsOnceAndGetsTheStandIn) {
    std::vector<std::string> warnings;
    // Replaces the fixture's sink for this test. The sink returned here is ignored, so the
    // fixture's saved one stays intact and TearDown still restores the original.
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    const SpriteDescription& first = library.Find("FieldTile");
    const SpriteDescription& second = library.Find("FieldTile");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.label, "FT");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("FieldTile"), std::string::npos);
}

}  // namespace
}  // namespace Platform::Sdl
