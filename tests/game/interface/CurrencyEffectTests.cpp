/*
 * Plays currency flights inside a running game session and checks what they carry, where they fly,
 * how long they take and when they tick. A flight is made from a template, prepared with an amount
 * and two points, then started as a routine. The outcome is read from the effect itself, from the
 * displayed amounts in the currency module and from the count of played sounds. Preparing comes
 * before each start, and an effect is prepared again only after its previous run has ended.
 */
#include "game/interface/effects/CurrencyEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"

namespace InterfaceTests {
namespace {

using Interface::Effects::CurrencyEffect;

// Flights made from the game's own templates, played in the running game.
struct CurrencyEffectTest : ::testing::Test {
    GameTests::GameSession game;
    Scenes::EffectsContent content;

    // A failed ASSERT here keeps the test body from running, so the bodies use the modules without
    // checking for them.
    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }

    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }

    // The flags pick the currency: isCoins raises the coins, isDollars the dollars, and with all
    // three false the diamonds rise. With isBox and isCoins together the flight pays nothing.
    CurrencyEffect& Make(bool isBox, bool isCoins, bool isDollars) {
        Engine::Node& node = game.App().GetScene().Spawn(Scenes::EffectTemplates::CurrencyFlight(
            "Flight", content.coinsEffect, isBox, isCoins, isDollars));
        return *node.GetComponent<CurrencyEffect>();
    }

    // As the particle module does: the effect stands at the burst's spot.
    static void Prepare(CurrencyEffect& effect, double quantity, Engine::Vector2 start,
                        Engine::Vector2 target) {
        effect.GetNode().SetPosition({start.x, start.y, 0.0f});
        effect.SetEffectParams(quantity, start, target);
    }

    Engine::RoutineHandle Start(CurrencyEffect& effect) {
        return game.App().GetScheduler().Start(effect.ShowCoinsEffect(), {}, Engine::Segment::Update,
                                               effect.Life());
    }

    // Plays a prepared run to its end and gives the real seconds it took.
    double Play(CurrencyEffect& effect) {
        // Real time is read rather than game time, so the figure still means something at a time
        // scale of 0. The wait gives up after 5 seconds, which fails the test instead of hanging
        // it.
        const double start = game.App().RealTimeSinceLaunch();
        Engine::RoutineHandle run = Start(effect);
        EXPECT_TRUE(game.Platform().RunUntil([&] { return !run.IsRunning(); }, 5.0));
        return game.App().RealTimeSinceLaunch() - start;
    }

    // The count runs from the start of the session, so a test takes a reading first and compares
    // differences.
    int Ticks() { return game.Platform().Sounds().CountOf("currency_tick"); }
};

TEST_F(CurrencyEffectTest, TheQuantitySplitsIntoSpritesSharesAndARemainderThatAddUpExactly) {
    // The share is the quantity divided by the sprites and rounded down, the remainder is what
    // fmod leaves: 123 over 50 sprites gives 2 each and 23 over. For 1.0 the share is 0 and the
    // remainder carries the whole amount. For -3 over 2 sprites, -1.5 rounds down to -2 and fmod
    // keeps the sign. The remainder of 2.9 is written as a call because the comparison is exact
    // and a literal 0.9 need not be the same double.
    const struct {
        double quantity;
        int sprites;
        double share;
        double remainder;
    } cases[] = {{1.0, 2, 0.0, 1.0},   {2.9, 2, 1.0, std::fmod(2.9, 2.0)},
                 {7.5, 7, 1.0, 0.5},   {123.0, 50, 2.0, 23.0},
                 {0.0, 2, 0.0, 0.0},   {-3.0, 2, -2.0, -1.0},
                 {1e12, 50, 2e10, 0.0}};
    CurrencyEffect& effect = Make(false, true, false);
    for (const auto& c : cases) {
        // One effect serves all rows, so the displayed amount goes back to 100 before each; Play
        // has ended the previous run by then.
        Currencies().Coins().SetDisplayed(100.0);
        Prepare(effect, c.quantity, {1.0f, -2.0f}, {0.0f, 11.0f});
        EXPECT_EQ(effect.Quantity(), c.sprites) << c.quantity;
        EXPECT_EQ(effect.Elements().size(), static_cast<std::size_t>(c.sprites)) << c.quantity;
        EXPECT_EQ(effect.CurrencyPerElement(), c.share) << c.quantity;
        EXPECT_EQ(effect.CurrencyOffset(), c.remainder) << c.quantity;
        Play(effect);
        EXPECT_TRUE(effect.EffectEnded());
        EXPECT_TRUE(effect.Elements().empty()) << "the sprites go with the run";
        // A quantity of zero or less still flies two sprites but leaves the displayed amount at
        // 100.
        const double expected = c.quantity > 0.0 ? 100.0 + c.quantity : 100.0;
        EXPECT_EQ(Currencies().Coins().Displayed(), expected) << c.quantity;
    }
}

TEST_F(CurrencyEffectTest, DiamondsAndDollarsRaiseTheirOwnDisplayedAmounts) {
    Currencies().SetDisplayedDiamonds(10.0);
    Currencies().Dollars().SetDisplayed(0.0);
    Currencies().Coins().SetDisplayed(0.0);
    CurrencyEffect& diamonds = Make(false, false, false);
    Prepare(diamonds, 7.5, {0.0f, 0.0f}, {3.65f, 11.0f});
    Play(diamonds);
    CurrencyEffect& dollars = Make(false, false, true);
    Prepare(dollars, 700.0, {0.0f, 0.0f}, {-1.0f, 11.0f});
    Play(dollars);
    // 10 + 7.5, with the half kept. The coins still at 0 show that neither flight paid into them.
    EXPECT_EQ(Currencies().DisplayedDiamonds(), 17.5);
    EXPECT_EQ(Currencies().Dollars().Displayed(), 700.0);
    EXPECT_EQ(Currencies().Coins().Displayed(), 0.0);
}

TEST_F(CurrencyEffectTest, TheBoxFliesThreeToFiveSpritesTogetherAndPaysNothing) {
    CurrencyEffect& box = Make(true, true, false);
    Currencies().Coins().SetDisplayed(50.0);
    // The number of sprites may differ from run to run, so the range is checked over twelve runs
    // of the same effect.
    for (int run = 0; run < 12; ++run) {
        Prepare(box, 5.0, {2.0f, 0.0f}, {0.0f, 11.0f});
        ASSERT_GE(box.Quantity(), 3);
        ASSERT_LE(box.Quantity(), 5);
        Start(box);
        game.Platform().Advance(0.2);
        for (const auto& element : box.Elements()) {
            EXPECT_EQ(element->StartDelay(), 0.0f);
            // The box spreads over the unit circle only.
            EXPECT_LE(std::hypot(element->StartPos().x - 2.0f, element->StartPos().y), 1.0f + 1e-4f);
        }
        EXPECT_TRUE(game.Platform().RunUntil([&] { return box.EffectEnded(); }, 3.0));
    }
    EXPECT_EQ(Currencies().Coins().Displayed(), 50.0);
}

TEST_F(CurrencyEffectTest, TheCurveBulgesAwayFromTheMiddleOfTheView) {
    // One start on each side of the middle, since the side decides which way the curve leans.
    for (const float x : {-10.0f, 10.0f}) {
        CurrencyEffect& effect = Make(false, true, false);
        Prepare(effect, 20.0, {x, 0.0f}, {0.0f, 11.0f});
        Start(effect);
        game.Platform().Advance(0.2);
        // Without this an empty list would let the loop below pass with nothing checked.
        ASSERT_FALSE(effect.Elements().empty());
        for (const auto& element : effect.Elements()) {
            // The sign turns "outwards" into a positive number on both sides: at x = -10 a middle
            // point 1 unit further left gives -1 * -1 = 1, inside the range of 0.5 to 2.5.
            const float lean = (element->MiddlePos().x - element->StartPos().x) * (x < 0.0f ? -1.0f : 1.0f);
            EXPECT_GE(lean, 0.5f - 1e-4f) << x;
            EXPECT_LE(lean, 2.5f + 1e-4f) << x;
            EXPECT_FLOAT_EQ(element->MiddlePos().y,
                            element->StartPos().y + (11.0f - element->StartPos().y) * 0.5f);
        }
        EXPECT_TRUE(game.Platform().RunUntil([&] { return effect.EffectEnded(); }, 3.0));
    }
}

TEST_F(CurrencyEffectTest, TheTimeScaleChangesNeitherTheFlightsLengthNorItsArrival) {
    CurrencyEffect& box = Make(true, true, false);
    Prepare(box, 5.0, {0.0f, 0.0f}, {0.0f, 11.0f});
    // The length at the normal time scale is the yardstick for the same box at scales 0 and 3.
    const double normal = Play(box);
    for (const float scale : {0.0f, 3.0f}) {
        game.Platform().SetTimeScale(scale);
        CurrencyEffect& coins = Make(false, true, false);
        Currencies().Coins().SetDisplayed(0.0);
        Prepare(coins, 40.0, {0.0f, 0.0f}, {0.0f, 11.0f});
        Play(coins);
        EXPECT_EQ(Currencies().Coins().Displayed(), 40.0) << scale;
        Prepare(box, 5.0, {0.0f, 0.0f}, {0.0f, 11.0f});
        EXPECT_NEAR(Play(box), normal, 0.02) << scale;
    }
    game.Platform().SetTimeScale(1.0f);
}

TEST_F(CurrencyEffectTest, TicksFollowTheRunAndStopAtItsEnd) {
    CurrencyEffect& effect = Make(false, true, false);
    Prepare(effect, 50.0, {0.0f, 0.0f}, {0.0f, 11.0f});
    const int before = Ticks();
    Start(effect);
    game.Platform().Advance(0.34);
    EXPECT_EQ(Ticks(), before) << "the first tick waits 0.2 s past the burst";
    EXPECT_TRUE(game.Platform().RunUntil([&] { return effect.EffectEnded(); }, 3.0));
    // Taken as soon as the run has ended, so that the extra second below can show a late tick as a
    // difference.
    const int during = Ticks() - before;
    EXPECT_GE(during, 1);
    EXPECT_LE(during, CurrencyEffect::kMaxTicks);
    game.Platform().Advance(1.0);
    EXPECT_EQ(Ticks() - before, during) << "no tick after the run's end";
}

// A box effect taken again from its pool at once (quick carton taps) ticks at one pace, not two.
TEST_F(CurrencyEffectTest, AnEffectReusedAtOnceKeepsOneTickerPerRun) {
    CurrencyEffect& box = Make(true, true, false);
    Prepare(box, 5.0, {0.0f, 0.0f}, {0.0f, 11.0f});
    int before = Ticks();
    Play(box);
    // A single run gives the expected count. The runs below follow with no pause, so a ticker left
    // over from an earlier run would add its ticks and break the equality.
    const int alone = Ticks() - before;
    ASSERT_GE(alone, 1);
    for (int run = 0; run < 3; ++run) {
        Prepare(box, 5.0, {0.0f, 0.0f}, {0.0f, 11.0f});
        before = Ticks();
        Play(box);
        EXPECT_EQ(Ticks() - before, alone) << run;
    }
    before = Ticks();
    game.Platform().Advance(1.0);
    EXPECT_EQ(Ticks(), before);
}

}  // namespace
}  // namespace InterfaceTests
