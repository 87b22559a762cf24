/*
 * Checks the life of a screen: Show puts it on the stack and hides the one below, Hide takes it
 * off and brings that one back. The stack, the visibility events and the options button change at
 * once, while scale, backdrop and node activity follow an animation of about 0.3 seconds. Several
 * tests therefore cut in halfway through an animation. TakeEvents hands over the events so far and
 * empties the list, so each check sees just the new ones.
 */
#include "game/interface/framework/InterfaceScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/InterfaceFixture.h"

namespace InterfaceTests {
namespace {

using Strings = std::vector<std::string>;

class InterfaceScreenTest : public InterfaceFixture {};

// Follows two screens from open to closed and checks the stack, the events and the shared backdrop
// at every step.
TEST_F(InterfaceScreenTest, OpeningAndClosingTwoScreensKeepsTheStackInvariant) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    ASSERT_TRUE(OptionsActive());
    ASSERT_FALSE(BackdropActive());

    a.Show();
    EXPECT_EQ(TakeEvents(), Strings({"A:true"}));
    EXPECT_TRUE(IsActive(a));
    EXPECT_TRUE(BackdropActive());
    EXPECT_TRUE(module->backdrop->IsShowing());
    EXPECT_FALSE(OptionsActive());
    Advance(0.3);
    EXPECT_FLOAT_EQ(ScaleX(a), 1.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.55f);
    EXPECT_FALSE(module->backdrop->IsShowing());

    // The new top's true comes before the old top's false.
    b.Show();
    EXPECT_EQ(TakeEvents(), Strings({"B:true", "A:false"}));
    Advance(0.3);
    // A covered screen shrinks to zero but keeps its node active and its place in the stack, ready
    // to come back.
    EXPECT_FLOAT_EQ(ScaleX(a), 0.0f);
    EXPECT_TRUE(IsActive(a));
    EXPECT_FALSE(a.IsVisible());
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
    EXPECT_EQ(module->ActiveScreens(), (std::vector<Interface::InterfaceScreen*>{&a, &b}));

    b.Hide();
    EXPECT_EQ(TakeEvents(), Strings({"B:false", "A:true"}));
    EXPECT_EQ(module->ActiveScreens(), (std::vector<Interface::InterfaceScreen*>{&a}));
    EXPECT_TRUE(BackdropActive());
    EXPECT_FALSE(OptionsActive());
    // Stops just short of the 0.3 seconds and then steps past them, to show that the node is
    // switched off at the end of the animation and not before.
    Advance(0.29);
    EXPECT_TRUE(IsActive(b));
    Advance(0.02);
    EXPECT_FALSE(IsActive(b));
    EXPECT_FLOAT_EQ(ScaleX(b), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(a), 1.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.55f);

    a.Hide();
    EXPECT_EQ(TakeEvents(), Strings({"A:false"}));
    // The options button is back at once, while the backdrop stays active until it has faded out.
    EXPECT_TRUE(OptionsActive());
    EXPECT_TRUE(BackdropActive());
    Advance(0.31);
    EXPECT_FALSE(IsActive(a));
    EXPECT_FALSE(BackdropActive());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    EXPECT_TRUE(module->ActiveScreens().empty());
}

// A call that is ignored also drops its callback; it is not kept for later.
TEST_F(InterfaceScreenTest, ShowingAStackedScreenOrHidingAnInvisibleOneDoesNothing) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    int callbacks = 0;
    const auto count = [&callbacks] { ++callbacks; };

    b.Hide(count);  // closed
    a.Show();
    Advance(0.3);
    TakeEvents();
    a.Show(count);  // open
    b.Show();
    Advance(0.3);
    TakeEvents();
    a.Show(count);  // in the background
    // Hide works on the visible screen alone, so A stays in the stack under B.
    a.Hide(count);
    Advance(0.5);

    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(module->ActiveScreens(), (std::vector<Interface::InterfaceScreen*>{&a, &b}));
    EXPECT_FLOAT_EQ(ScaleX(a), 0.0f);
    EXPECT_TRUE(b.IsVisible());
}

// The hide callback still finds its screen active, so it can read it or open it again before it is
// switched off.
TEST_F(InterfaceScreenTest, CallbacksRunWhenTheirAnimationEndsAndTheHideOneBeforeDeactivation) {
    auto& a = MakeScreen("A");
    std::vector<std::string> calls;
    a.Show([&calls] { calls.push_back("shown"); });
    Advance(0.25);
    EXPECT_TRUE(calls.empty());
    Advance(0.06);
    EXPECT_EQ(calls, Strings({"shown"}));

    a.Hide([&] { calls.push_back(IsActive(a) ? "hidden while active" : "hidden after deactivation"); });
    Advance(0.31);
    EXPECT_EQ(calls, Strings({"shown", "hidden while active"}));
    EXPECT_FALSE(IsActive(a));
}

// If the first close still ran to its end, it would switch the screen off 0.3 seconds after Hide,
// well within the last half second.
TEST_F(InterfaceScreenTest, AScreenReopenedDuringItsCloseStaysOpen) {
    auto& a = MakeScreen("A");
    a.Show();
    Advance(0.3);
    a.Hide();
    Advance(0.1);
    a.Show();
    Advance(0.5);
    EXPECT_TRUE(IsActive(a));
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FLOAT_EQ(ScaleX(a), 1.0f);
    EXPECT_EQ(module->ActiveScreens(), (std::vector<Interface::InterfaceScreen*>{&a}));
    EXPECT_TRUE(BackdropActive());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.55f);
}

// The close a reopen overtook must stop: it neither shrinks the screen further nor runs its callback.
TEST_F(InterfaceScreenTest, AReopenStopsTheCloseItOvertook) {
    auto& a = MakeScreen("A");
    a.Show();
    Advance(0.3);
    bool closed = false;
    a.Hide([&closed] { closed = true; });
    Advance(0.1);
    a.Show();
    float last = ScaleX(a);
    // Checking each of the 30 frames catches two animations pulling the scale in turns, which the
    // end value alone would not show.
    for (int frame = 0; frame < 30; ++frame) {
        Advance(1.0 / 60.0);
        EXPECT_GE(ScaleX(a), last) << frame;
        last = ScaleX(a);
    }
    EXPECT_FALSE(closed);
    EXPECT_FLOAT_EQ(ScaleX(a), 1.0f);
}

// The callback runs inside the end of the close, so the close has to notice the new Show and leave
// the node active.
TEST_F(InterfaceScreenTest, AScreenReopenedByItsOwnHideCallbackStaysOpen) {
    auto& a = MakeScreen("A");
    a.Show();
    Advance(0.3);
    a.Hide([&a] { a.Show(); });
    // Long enough for the close and the opening that follows it, at 0.3 seconds each.
    Advance(0.8);
    EXPECT_TRUE(IsActive(a));
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FLOAT_EQ(ScaleX(a), 1.0f);
    EXPECT_TRUE(BackdropActive());
}

TEST_F(InterfaceScreenTest, ClosingOneScreenAndOpeningAnotherKeepsTheBackdropUp) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    // Open, close and open again faster than a fade.
    a.Show();
    Advance(0.1);
    a.Hide();
    Advance(0.1);
    b.Show();
    // The fade begun by hiding A would end 0.3 seconds after that Hide. These 40 frames run well
    // past that point, so a leftover fade that switches the backdrop off would be caught.
    for (int frame = 0; frame < 40; ++frame) {
        Advance(1.0 / 60.0);
        ASSERT_TRUE(BackdropActive()) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.55f);
    EXPECT_FALSE(OptionsActive());
}

// An element follows the visibility of its screen and not its place in the stack: it hides when B
// covers A and returns when B closes.
TEST_F(InterfaceScreenTest, ElementsShowAndHideWithTheirScreen) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    Engine::Node& node = Scene().CreateNode("Element");
    auto& element = node.AddComponent<Interface::InterfaceElement>();
    element.startVisible = false;
    a.screenElements.emplace_back(&element);

    a.Show();
    EXPECT_TRUE(element.IsVisible());
    b.Show();
    EXPECT_FALSE(element.IsVisible());
    b.Hide();
    EXPECT_TRUE(element.IsVisible());
    a.Hide();
    EXPECT_FALSE(element.IsVisible());
}

TEST_F(InterfaceScreenTest, ATabletFullscreenScreenOpensAtScaleOne) {
    auto& a = MakeScreen("A");
    a.tabletFullscreen = true;
    EXPECT_EQ(a.TargetScale(), Engine::Vector3::One());
    a.Show();
    Advance(0.3);
    EXPECT_EQ(a.GetNode().LocalScale(), Engine::Vector3::One());
}

// The backdrop remembers the screen pushed last and closes it on a press if that screen allows it.
TEST_F(InterfaceScreenTest, TheBackdropClosesOnlyTheLastPushedScreenThatAllowsIt) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    // B keeps its default, which does not let the backdrop close it.
    a.backdropCanClose = true;
    const Engine::Node& backdrop = module->backdrop->GetNode();

    a.Show();
    Advance(0.3);
    Platform().Tap(backdrop);
    EXPECT_FALSE(a.IsVisible());
    Advance(0.3);

    b.Show();
    Advance(0.3);
    Platform().Tap(backdrop);
    EXPECT_TRUE(b.IsVisible());

    // After B closes the backdrop still points at B, so a press leaves A open.
    a.Show();
    Advance(0.3);
    a.Hide();
    b.Hide();
    // From here the stack goes from A to A and B and back to A. A returns to view without being
    // pushed again, so the backdrop's target stays B.
    a.Show();
    b.Show();
    b.Hide();
    Advance(0.3);
    ASSERT_TRUE(a.IsVisible());
    Platform().Tap(backdrop);
    EXPECT_TRUE(a.IsVisible());
}

}  // namespace
}  // namespace InterfaceTests
