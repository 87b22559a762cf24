/*
 * Tutorial steps are driven by taps on bound buttons: SetProcessAction makes a tap advance the
 * step index, and SetCancelAction makes it step back. The second argument names a rival button
 * whose earlier tap cancels the binding. Tests set the index, bind, tap, then compare the index,
 * the steps started and the bindings left. The later ones check that a reset or a long run leaves
 * no binding, arrow or hook behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/tutorials/TutorialFixture.h"

namespace TutorialTests {
namespace {

using Strings = std::vector<std::string>;

class TutorialBindingsTest : public TutorialFixture {
protected:
    TutorialBindingsTest()
        : buy(MakeBuyButton("Buy", {-3.0f, -6.0f, 0.0f})),
          close(MakeButton<ActionButton>("Close", {0.0f, -6.0f, 0.0f})),
          other(MakeButton("Other", {3.0f, -6.0f, 0.0f})) {
        // The middle of three steps leaves room both ways: an advance starts "third" at index 2
        // and a step back starts "first" at index 0.
        tutorial.index = 1;
    }

    // Maps the letters of a tap string to buttons; any letter but b and c means the unbound one.
    Button2D& Named(char name) {
        switch (name) {
            case 'b':
                return buy;
            case 'c':
                return close;
            default:
                return other;
        }
    }

    PurchaseButton& buy;
    ActionButton& close;
    Button2D& other;
};

// Each binding works once, and the first tap of a pair retires both. In "cb" close moves the index
// from 1 to 0, and the buy tap then finds nothing bound; were its binding still alive, the index
// would be back at 1.
TEST_F(TutorialBindingsTest, TapSequences) {
    struct Case {
        const char* what;
        bool paired;  // buy advances unless close first; close steps back unless buy first
        const char* taps;
        int index;
        Strings started;
    };
    const Case cases[] = {
        {"advance tapped twice", false, "bb", 2, {"third"}},
        {"another button first", false, "ob", 2, {"third"}},
        {"close then buy", true, "cb", 0, {"first"}},
        {"buy then close", true, "bc", 2, {"third"}},
        {"close twice", true, "cc", 0, {"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended at 0 or 2, so the index is put back by hand.
        tutorial.index = 1;
        if (c.paired) {
            tutorial.SetProcessAction(buy, &close);
            tutorial.SetCancelAction(close, buy);
        } else {
            tutorial.SetProcessAction(buy, nullptr);
        }
        for (const char* tap = c.taps; *tap != '\0'; ++tap) {
            Tap(Named(*tap));
        }
        EXPECT_EQ(tutorial.index, c.index);
        EXPECT_EQ(TakeStarted(), c.started);
        EXPECT_EQ(tutorial.ActiveBindings(), 0u);
        TakeSent();
    }
}

TEST_F(TutorialBindingsTest, AStepThatBindsTheButtonJustTappedWaitsForItsNextTap) {
    tutorial.index = 0;
    // The second step binds buy while buy's own tap is still being handled. If that new binding
    // answered the same tap, one tap would carry the index from 0 to 2.
    tutorial.SetStepsList(
        {Step("first"), Step("second", [this] { tutorial.SetProcessAction(buy, nullptr); }), Step("third")});
    tutorial.SetProcessAction(buy, nullptr);
    Tap(buy);
    EXPECT_EQ(tutorial.index, 1);
    EXPECT_EQ(tutorial.ActiveBindings(), 1u);
    Tap(buy);
    EXPECT_EQ(tutorial.index, 2);
    EXPECT_EQ(TakeStarted(), (Strings{"second", "third"}));
}

TEST_F(TutorialBindingsTest, ButtonsThatRefuseTheTapMoveNothing) {
    tutorial.SetProcessAction(close, nullptr);
    close.SetDisabled(true);
    Tap(close);
    EXPECT_EQ(tutorial.index, 1);

    tutorial.SetProcessAction(buy, nullptr);
    // One coin is too few for buy's price. The balance is then raised to 1000 so that the lock
    // alone can refuse the next tap.
    Coins().SetCurrent(1.0);
    Tap(buy);
    EXPECT_EQ(tutorial.index, 1);
    Coins().SetCurrent(1000.0);
    buy.SetShowLocked(true);
    Tap(buy);
    EXPECT_EQ(tutorial.index, 1);
    EXPECT_TRUE(TakeStarted().empty());
    EXPECT_TRUE(TakeSent().empty());

    // The bindings wait on.
    buy.SetShowLocked(false);
    Tap(buy);
    EXPECT_EQ(tutorial.index, 2);
    close.SetDisabled(false);
    // Close was bound at index 1 with no rival, so buy's advance left it in place. Its tap now
    // moves past the last step, which completes the tutorial.
    Tap(close);
    EXPECT_EQ(tutorial.completions, 1);
}

TEST_F(TutorialBindingsTest, AResetDropsEveryBindingAndArrowMadeBeforeIt) {
    auto& doomed = MakeButton<ActionButton>("Doomed", {0.0f, -9.0f, 0.0f});
    tutorial.SetProcessAction(buy, &close);
    tutorial.SetCancelAction(close, buy);
    tutorial.SetProcessAction(doomed, nullptr);
    const Engine::Ref<Engine::Node> onBuy = tutorial.SetArrow(buy);
    const Engine::Ref<Engine::Node> onDoomed = tutorial.SetArrow(doomed);
    // The arrow goes with its button, but the binding on the destroyed button is still registered,
    // so the reset has to cope with a button that no longer exists.
    Scene().Destroy(doomed.GetNode());
    EXPECT_FALSE(onDoomed);

    Core::Game::ChangeLocation(0);
    EXPECT_EQ(tutorial.ActiveBindings(), 0u);
    EXPECT_FALSE(onBuy);
    Tap(buy);
    Tap(close);
    EXPECT_EQ(tutorial.index, 1);
    EXPECT_TRUE(TakeStarted().empty());
}

// Over a long play no hook is left behind, however a binding or an arrow ends.
TEST_F(TutorialBindingsTest, AThousandStepsLeaveNoHooksBehind) {
    // The farm's own pooled objects subscribe as the first trucks and cartons come; let them.
    game.Platform().Advance(60.0);
    // The counts are baselines, not zero, because other objects subscribe to the same events.
    const std::size_t onReset = Core::Game::OnStateReset.Count();
    const std::size_t onBuy = buy.OnTutorialTap.Count();
    const std::size_t onClose = close.OnTutorialTap.Count();
    for (int i = 0; i < 1000; ++i) {
        tutorial.index = 1;
        tutorial.SetProcessAction(buy, &close);
        tutorial.SetCancelAction(close, buy);
        // Even rounds advance with buy and odd rounds step back with close, so both kinds of
        // binding end both ways, by their own tap and by the rival's. The cast gives the
        // conditional one common type.
        Button2D& tapped = i % 2 == 0 ? static_cast<Button2D&>(buy) : close;
        Button2D& untapped = i % 2 == 0 ? static_cast<Button2D&>(close) : buy;
        const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(tapped);
        // One arrow per round is destroyed by hand and the other by the tap, which covers both
        // ways of releasing an arrow's hooks.
        Core::Modules::TutorialCore::DestroyArrow(tutorial.SetArrow(untapped));
        Tap(tapped);
        ASSERT_FALSE(arrow);
    }
    EXPECT_EQ(tutorial.ActiveBindings(), 0u);
    // A single hook leaked per round would leave this count 1000 above its baseline.
    EXPECT_EQ(Core::Game::OnStateReset.Count(), onReset);
    EXPECT_EQ(buy.OnTutorialTap.Count(), onBuy);
    EXPECT_EQ(close.OnTutorialTap.Count(), onClose);
    EXPECT_EQ(TakeStarted().size(), 1000u);
}

}  // namespace
}  // namespace TutorialTests
