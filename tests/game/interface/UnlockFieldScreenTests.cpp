/*
 * Tests the screen that reveals a newly bought field or a new manager. For a field, a seed pack is
 * shown first, a tap bursts it, and the reveal then holds for a few seconds before the field's
 * name appears and the screen closes. A manager's reveal skips the pack. The tests step time to
 * points just before and after each change, and count animator calls, sounds and finish events to
 * show that each happens once.
 */
#include "game/interface/screens/UnlockFieldScreen.h"

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/scheduler/Wait.h"
#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {
namespace {

struct UnlockFieldScreenTest : ::testing::Test {
    GameTests::GameSession game;
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        game.Platform().Frames(2);
    }
    static Gameplay::Farm::Field& FirstField() { return *Core::Game::References()->fields.front().Get(); }
    static UnlockFieldScreen& Screen() { return GameTests::UnlockScreen(); }
    // The name label sits in the field's own view, not on this screen, so it shows whether the
    // reveal has reached the field.
    static bool NameShown() { return FirstField().View()->unlockedFieldName->GetNode().ActiveFlag(); }
    static bool AnyScreenOpened() {
        return Core::Game::Get<Core::Modules::InterfaceModule>()->IsAnyScreenOpened();
    }
    void TapPack() { game.Platform().Tap(Screen().vegetableToUnlock->GetNode()); }
    void TapSkip() { game.Platform().Tap(Screen().background->GetNode()); }
    // Counts over all animator calls recorded so far, so the number never resets within a test. A
    // second tap that did nothing leaves it at 1.
    int Booms() {
        int count = 0;
        for (const auto& call : game.Platform().AnimatorCalls()) {
            count += call.node == "SeedPack" && call.call == "SetBool" && call.arg == "Boom=true" ? 1 : 0;
        }
        return count;
    }
    int RevealSounds() { return game.Platform().Sounds().CountOf("farmer_unlocked"); }
    // Field 0 bought with a click on its buy button.
    void BuyFirstField() {
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(10.0, true);
        game.Platform().Tap(FirstField().View()->purchaseButton->GetNode());
        ASSERT_TRUE(FirstField().IsPurchased());
    }
};

TEST_F(UnlockFieldScreenTest, AClickBuysFieldZeroThenThePackBurstsAndTheRevealNamesTheField) {
    int finished = 0;
    // Subscribed before the purchase, so no finish event can be missed.
    Screen().OnAnimationFinish.Add([&] { ++finished; });
    BuyFirstField();
    EXPECT_TRUE(Screen().IsActive());
    EXPECT_TRUE(AnyScreenOpened());
    EXPECT_TRUE(Screen().vegetableToUnlock->GetNode().ActiveFlag());
    EXPECT_FALSE(Screen().vegetableUnlocked->ActiveFlag());
    EXPECT_EQ(Screen().vegetableIcon->sprite, "veg_carrot_icon");
    EXPECT_FALSE(NameShown());

    // The pack ignores taps while the sheet fades in.
    TapPack();
    EXPECT_EQ(Booms(), 0);
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Screen().IsPackLocked());

    TapPack();
    EXPECT_EQ(Booms(), 1);
    EXPECT_EQ(Screen().packSprite->sprite, Screen().openPackSprite);
    // The pack is already open, so this tap must not start a second burst.
    TapPack();
    EXPECT_EQ(Booms(), 1);
    EXPECT_EQ(RevealSounds(), 0);
    game.Platform().Advance(0.3);
    EXPECT_EQ(RevealSounds(), 1);
    EXPECT_TRUE(Screen().CanSkip());
    game.Platform().Frames(2);
    EXPECT_TRUE(Screen().vegetableUnlocked->ActiveFlag());

    // The hold: the name is still hidden just before its end, shown after it.
    game.Platform().Advance(3.5);
    EXPECT_FALSE(NameShown());
    EXPECT_EQ(finished, 0);
    // About 3.8 seconds after the burst the name was still hidden, and by about 4.1 it must be
    // visible, so the end of the hold is pinned to that gap.
    game.Platform().Advance(0.3);
    EXPECT_TRUE(NameShown());
    EXPECT_EQ(finished, 1);
    // The finish event comes before the screen has closed, so a listener still finds it active.
    EXPECT_TRUE(Screen().IsActive());
    game.Platform().Advance(0.6);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_FALSE(AnyScreenOpened());
    EXPECT_FALSE(Screen().CanSkip());

    // A skip after the end does nothing.
    Screen().SkipAnimation();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Screen().IsActive());
}

TEST_F(UnlockFieldScreenTest, ASkipDuringTheHoldEndsWithinHalfASecondAndStillNamesTheField) {
    int finished = 0;
    Screen().OnAnimationFinish.Add([&] { ++finished; });
    BuyFirstField();
    // A skip before the reveal does nothing.
    game.Platform().Advance(0.6);
    TapSkip();
    EXPECT_TRUE(Screen().vegetableToUnlock->GetNode().ActiveFlag());
    TapPack();
    // This lands after the burst but well before the hold ends at about 4 seconds, so the skip
    // really cuts something short.
    game.Platform().Advance(1.5);
    ASSERT_TRUE(Screen().CanSkip());
    TapSkip();
    EXPECT_FALSE(Screen().CanSkip());
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(NameShown());
    EXPECT_EQ(finished, 1);
    // The killed sequence never comes back to name the field twice.
    game.Platform().Advance(4.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(UnlockFieldScreenTest, ARoutineWaitingForNoOpenScreenWaitsOutTheReveal) {
    BuyFirstField();
    bool ran = false;
    // The flag is passed as a parameter and not captured, because the lambda object is gone after
    // this statement while the coroutine is still suspended. The reference stays valid since ran
    // lives until the end of the test.
    game.App().GetScheduler().Start([](bool& flag) -> Engine::Routine {
        co_await Engine::Wait::Until(
            [] { return !Core::Game::Get<Core::Modules::InterfaceModule>()->IsAnyScreenOpened(); });
        flag = true;
    }(ran));
    // The pack is not tapped during this time, so the reveal stays open and the routine has to
    // keep waiting.
    game.Platform().Advance(2.0);
    EXPECT_FALSE(ran);
    GameTests::PassReveal(game.Platform());
    // Gives the scheduler a chance to check the condition again after the screen has closed.
    game.Platform().Frames(2);
    EXPECT_TRUE(ran);
}

TEST_F(UnlockFieldScreenTest, AManagerRevealStartsAtTheRevealWithoutThePack) {
    const auto& character = Core::Game::Get<Core::Modules::FarmersModule>()->farmers.front();
    Screen().ShowFarmerUnlock(character);
    EXPECT_TRUE(Screen().IsActive());
    EXPECT_TRUE(Screen().CanSkip());
    EXPECT_FALSE(Screen().vegetableToUnlock->GetNode().ActiveFlag());
    EXPECT_EQ(Screen().vegetableIcon->sprite, character.icon);
    // With no tap at all, the reveal must have run to its end and closed the screen by now.
    game.Platform().Advance(4.4);
    EXPECT_FALSE(Screen().IsActive());
}

}  // namespace
}  // namespace Interface
