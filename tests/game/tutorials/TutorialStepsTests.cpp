/*
 * A tutorial is moved forward and back through its steps, and after each move the tests compare
 * the index, the started actions, the sent events and the completion count. The fixture's step
 * actions log their names, and its analytics record collects the events. TakeStarted and TakeSent
 * empty what they return, so a second check sees only what came after the first. Tests that begin
 * in the middle of the list write the index directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/tutorials/TutorialFixture.h"

namespace TutorialTests {
namespace {

using Strings = std::vector<std::string>;

class TutorialStepsTest : public TutorialFixture {};

TEST_F(TutorialStepsTest, AdvancingSendsTheStepAndStartsTheNext) {
    tutorial.ProcessNextStep();
    EXPECT_EQ(tutorial.index, 1);
    // The events name the step being left, \"first\", while the action that runs belongs to the
    // step being entered.
    EXPECT_EQ(TakeStarted(), Strings{"second"});
    EXPECT_EQ(TakeSent(), (Strings{"tutorial_step_complete:first", "fb_mobile_tutorial_completion:first"}));
    EXPECT_EQ(tutorial.completions, 0);
}

TEST_F(TutorialStepsTest, TheLastStepCompletesTheTutorialEachTimeAndStaysCurrent) {
    // Index 2 is the last of the fixture's three steps, so there is no next action to start and
    // the index has nowhere to go.
    tutorial.index = 2;
    const Strings once{"tutorial_step_complete:third", "fb_mobile_tutorial_completion:third",
                       "farm_tutorial_complete"};
    tutorial.ProcessNextStep();
    EXPECT_EQ(TakeSent(), once);
    EXPECT_EQ(tutorial.index, 2);
    EXPECT_EQ(tutorial.completions, 1);
    EXPECT_TRUE(TakeStarted().empty());
    EXPECT_TRUE(game.Platform().HasLogLine("farm_tutorial_complete"));

    // The index is still on the last step, so a repeated call sends the same three events and
    // counts another completion.
    tutorial.ProcessNextStep();
    EXPECT_EQ(TakeSent(), once);
    EXPECT_EQ(tutorial.index, 2);
    EXPECT_EQ(tutorial.completions, 2);
}

TEST_F(TutorialStepsTest, TheSectionNamesTheCompletion) {
    tutorial.section = "Hints";
    // With a single step, index 0 is also the last one, and one call reaches the completion event.
    tutorial.SetStepsList({Step("only")});
    tutorial.ProcessNextStep();
    EXPECT_EQ(TakeSent(), (Strings{"tutorial_step_complete:only", "fb_mobile_tutorial_completion:only",
                                   "Hints_tutorial_complete"}));
}

TEST_F(TutorialStepsTest, WithTheCityShownTheStepEventIsTheCitys) {
    // Only the step event gains the city prefix. The fixture's destructor switches this global
    // flag off again, so later tests don't inherit it.
    Core::Game::SetCityActive(true);
    tutorial.ProcessNextStep();
    EXPECT_EQ(TakeSent(),
              (Strings{"city_tutorial_step_complete:first", "fb_mobile_tutorial_completion:first"}));
}

TEST_F(TutorialStepsTest, SteppingBackStartsThePreviousStepAgainAndSendsNothing) {
    tutorial.index = 2;
    tutorial.GoToPreviousStep();
    EXPECT_EQ(tutorial.index, 1);
    EXPECT_EQ(TakeStarted(), Strings{"second"});
    EXPECT_TRUE(TakeSent().empty());
}

// The saved index may be the skipped 100, beyond a list cleared at a reset, or below the first step.
TEST_F(TutorialStepsTest, AnIndexOutsideTheStepsIsRefusedBothWays) {
    struct Case {
        const char* what;
        int index;
        bool clearList;
    };
    // Index 1 would be valid in the three-step list, so the third case is refused only because the
    // list is empty.
    for (const Case& c :
         {Case{"skipped", 100, false}, Case{"below the first", -1, false}, Case{"cleared list", 1, true}}) {
        SCOPED_TRACE(c.what);
        // Refilled each round, so that no case depends on what an earlier one left in the list.
        tutorial.SetStepsList({Step("first"), Step("second"), Step("third")});
        if (c.clearList) {
            tutorial.SetStepsList({});
        }
        tutorial.index = c.index;
        // Without this, a line logged in an earlier round could satisfy the checks below.
        game.Platform().ClearLogLines();
        tutorial.ProcessNextStep();
        tutorial.GoToPreviousStep();
        EXPECT_EQ(tutorial.index, c.index);
        EXPECT_TRUE(TakeStarted().empty());
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(tutorial.completions, 0);
        // Each direction logs its own refusal: for 100, \"no step 100\" going forward and \"no
        // step before step 100\" going back.
        EXPECT_TRUE(game.Platform().HasLogLine("no step " + std::to_string(c.index)));
        EXPECT_TRUE(game.Platform().HasLogLine("no step before step " + std::to_string(c.index)));
    }
}

TEST_F(TutorialStepsTest, NoStepBackFromTheFirstStep) {
    tutorial.GoToPreviousStep();
    EXPECT_EQ(tutorial.index, 0);
    EXPECT_TRUE(TakeStarted().empty());
    // Still usable from there.
    tutorial.ProcessNextStep();
    EXPECT_EQ(tutorial.index, 1);
}

TEST_F(TutorialStepsTest, AStepShowsAndHidesItsLiveObjectsOnly) {
    Engine::Node& crate = Scene().CreateNode("Crate");
    Engine::Node& gone = Scene().CreateNode("Gone");
    const TutorialStep step("crates", {&crate, &gone}, {});
    // The step was built with both nodes, so from here on it has to pass over the destroyed one
    // and still switch the crate.
    Scene().Destroy(gone);
    step.SetObjectsState(false);
    EXPECT_FALSE(crate.ActiveFlag());
    step.SetObjectsState(true);
    EXPECT_TRUE(crate.ActiveFlag());
    TutorialStep().SetObjectsState(false);  // none: nothing to do
}

}  // namespace
}  // namespace TutorialTests
