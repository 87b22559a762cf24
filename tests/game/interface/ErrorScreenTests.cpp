/*
 * Checks the life of the error toast: grow, stay for the message's time, shrink, leave. One toast
 * screen serves all messages, so the tests watch what happens when a second message comes during
 * the stay, during the shrink, or after an early close. The clock is advanced to just before and
 * just after each expected change, and the state is read from the toast and from the module's
 * stack of screens.
 */
#include "game/interface/screens/ErrorScreen.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/interface/InterfaceFixture.h"
#include "game/interface/framework/InterfaceSettings.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace InterfaceTests {
namespace {

using Interface::Screens::ErrorScreen;

struct ErrorScreenTest : InterfaceFixture {
    // The base fixture has already started the game and set module when these members are
    // initialized, so the toast can be taken from it here.
    ErrorScreen& toast = *module->Get<ErrorScreen>();
    double grow = Interface::InterfaceSettings::UiAnimationTime();
    std::string Text() { return toast.messageTmp->text; }
};

TEST_F(ErrorScreenTest, EachFixedMessageStaysItsTimeAfterTheGrowAndASecondOneMeanwhileIsLost) {
    struct Row {
        std::function<void(ErrorScreen&)> show;
        const char* text;
        double seconds;
    };
    const Row rows[] = {
        {[](ErrorScreen& screen) { screen.ShowNoInternetInfo(); }, "No internet connection", 1.2},
        {[](ErrorScreen& screen) { screen.ShowNoAdsInfo(); }, "No video available right now", 1.5},
        {[](ErrorScreen& screen) { screen.ShowBillingSystemInfo(); }, "The store is not connected", 1.5},
        {[](ErrorScreen& screen) { screen.ShowSomethingWrongInfo(); }, "Something went wrong", 1.5},
        {[](ErrorScreen& screen) { screen.ShowPurchasesRestoredInfo(); }, "Purchases restored", 1.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        row.show(toast);
        EXPECT_TRUE(toast.InfoWindowIsShowing());
        // Both requests come while the first message is up and are dropped whole: neither the text
        // nor the 5 seconds replaces what is running.
        toast.ShowMessage("lost", 5.0);
        toast.ShowSomethingWrongInfo();
        EXPECT_EQ(Text(), row.text);
        // The stay counts from the end of the grow. For 1.2 seconds the toast is looked at 1.15
        // and 1.25 seconds after it.
        Advance(grow + row.seconds - 0.05);
        EXPECT_TRUE(toast.IsVisible());
        EXPECT_TRUE(toast.InfoWindowIsShowing());
        Advance(0.1);
        EXPECT_FALSE(toast.IsVisible());
        EXPECT_FALSE(toast.InfoWindowIsShowing());
        // The toast stops being visible when the shrink begins, but its node stays active until
        // the shrink is over. Waiting for that also lets the next row start from a closed toast.
        Advance(grow + 0.1);
        EXPECT_FALSE(IsActive(toast));
        EXPECT_FALSE(module->IsAnyScreenOpened());
    }
}

TEST_F(ErrorScreenTest, AToastAskedForDuringTheShrinkStartsAtOnceAndOutlivesTheOldShrink) {
    toast.ShowMessage("first", 1.0);
    Advance(grow + 1.05);
    ASSERT_FALSE(toast.IsVisible());
    toast.ShowMessage("second", 1.0);
    EXPECT_TRUE(toast.IsVisible());
    EXPECT_EQ(Text(), "second");
    // Long enough for the first toast's shrink to have run out. If it were still at work, it would
    // have scaled down or switched off the second toast by now.
    Advance(grow + 0.5);
    EXPECT_TRUE(toast.IsVisible());
    EXPECT_TRUE(IsActive(toast));
    EXPECT_FLOAT_EQ(ScaleX(toast), toast.TargetScale().x);
    Advance(0.6);
    EXPECT_FALSE(toast.IsVisible());
}

TEST_F(ErrorScreenTest, AToastCoveredWhenItsTimeIsUpLeavesTheStackAndAnEarlyCloseFreesItsSlot) {
    auto& cover = MakeScreen("Cover");
    toast.ShowNoAdsInfo();
    Advance(grow + 0.2);
    cover.Show();
    // The toast's 1.5 seconds run out under the cover, and it leaves the stack without waiting to
    // be on top again.
    Advance(2.0);
    EXPECT_FALSE(toast.InfoWindowIsShowing());
    EXPECT_FALSE(module->IsInStack(toast));
    cover.Hide();
    Advance(grow + 0.1);
    EXPECT_FALSE(toast.IsVisible());
    EXPECT_FALSE(IsActive(toast));
    EXPECT_FALSE(module->IsAnyScreenOpened());

    // Covered during its grow, it still goes on time.
    toast.ShowNoAdsInfo();
    // No frame passes between the two calls, so the cover comes at the very start of the grow.
    cover.Show();
    Advance(grow + 1.6);
    EXPECT_FALSE(module->IsInStack(toast));
    cover.Hide();
    Advance(grow + 0.1);

    // Closed by the back key before its time: the next toast may show at once.
    toast.ShowNoAdsInfo();
    Advance(grow + 0.1);
    module->BackButtonHide();
    EXPECT_FALSE(toast.InfoWindowIsShowing());
    toast.ShowMessage("next", 1.0);
    EXPECT_EQ(Text(), "next");
}

TEST_F(ErrorScreenTest, TheInternetCheckShowsOneToastForTwoAskingChecksAndNoneForASilentOne) {
    const int probes = game.Reachability().ProbeCount();
    EXPECT_FALSE(SDK::InternetConnectionChecker::CheckInternetConnection(false));
    EXPECT_FALSE(toast.InfoWindowIsShowing());
    EXPECT_FALSE(SDK::InternetConnectionChecker::CheckInternetConnection(true));
    EXPECT_FALSE(SDK::InternetConnectionChecker::CheckInternetConnection(true));
    Platform().Frames(2);
    // Each of the three checks probes once, the silent one included; only the toast is shared by
    // the two that ask for it.
    EXPECT_EQ(game.Reachability().ProbeCount(), probes + 3);
    EXPECT_TRUE(toast.InfoWindowIsShowing());
    EXPECT_EQ(Text(), "No internet connection");
    EXPECT_EQ(module->ActiveScreens().size(), 1u);
}

}  // namespace
}  // namespace InterfaceTests
