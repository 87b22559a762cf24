/*
 * Bad arrow settings in JSON must each give one error and leave the defaults in place, and an
 * arrow built from good settings must hang and move correctly. The parsing tests hand in an empty
 * error list and read back both it and the returned content. The last test spawns the arrow
 * template in the fixture's running game and follows the sprite's bounds frame by frame.
 */
#include "game/scene/TutorialContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "game/scene/TutorialArrowTemplate.h"
#include "game/tutorials/TutorialFixture.h"

namespace TutorialTests {
namespace {

using Scenes::TutorialContent;

TEST(TutorialContentTest, BadValuesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The last text is cut off in the middle of the JSON, so its error is matched by the source
    // name given to Parse.
    for (const Case& c :
         {Case{R"({"arrow": {"sortingLayer": "Sky"}})", "unknown sorting layer"},
          Case{R"({"arrow": {"size": [1, -1]}})", "size must be"},
          Case{R"({"arrow": {"sprite": ""}})", "sprite must be a name"},
          Case{R"({"arrow": {"bobPeriod": "slow"}})", "bobPeriod must be"},
          Case{R"({"arrow": {"colour": "red"}})", "\"colour\" is not a property"},
          Case{R"({"hand": {}})", "hand: is not a part"}, Case{R"({"arrow": )", "tutorial.json"}}) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const TutorialContent content = TutorialContent::Parse(c.text, "tutorial.json", errors);
        // Stops the test here on a wrong count, because errors[0] below must not be read from an
        // empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(content.arrow.sortingLayer, TutorialContent::Arrow{}.sortingLayer);
        EXPECT_EQ(content.arrow.sprite, TutorialContent::Arrow{}.sprite);
    }
}

TEST(TutorialContentTest, AMissingFileIsReported) {
    std::vector<std::string> errors;
    TutorialContent::Load("/nonexistent-folder", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be opened"), std::string::npos);
}

class ArrowTemplateTest : public TutorialFixture {};

TEST_F(ArrowTemplateTest, TheArrowPointsDownFromAboveItsTipAndBobsTowardIt) {
    TutorialContent::Arrow look;
    look.size = {0.8f, 1.0f};
    look.bobDistance = 0.2f;
    look.bobPeriod = 1.0f;
    Engine::Node& arrow = Scene().Spawn(Scenes::TutorialArrowTemplate::Make(look));
    auto& sprite = *arrow.FindInChildren<Engine::SpriteRenderer>();
    EXPECT_EQ(sprite.sprite, look.sprite);
    EXPECT_EQ(sprite.SortingLayerName(), "Characters");
    // The half turn about z makes the sprite point down, and its lower edge then rests on the
    // spawn height, y = 0.
    EXPECT_NEAR(sprite.GetNode().LocalEulerAngles().z, 180.0f, 1e-4f);
    EXPECT_NEAR(sprite.WorldBounds().min.y, 0.0f, 1e-4f);

    float lowest = 0.0f;
    // Starts below the whole bob range of -0.2 to 0, so the first sample replaces it.
    float highest = -1.0f;
    for (int frame = 0; frame < 90; ++frame) {
        game.Platform().Frames(1);
        lowest = std::min(lowest, sprite.WorldBounds().min.y);
        highest = std::max(highest, sprite.WorldBounds().min.y);
    }
    EXPECT_NEAR(lowest, -0.2f, 0.01f);
    EXPECT_NEAR(highest, 0.0f, 0.01f);
}

}  // namespace
}  // namespace TutorialTests
