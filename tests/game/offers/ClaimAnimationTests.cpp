/*
 * Starts a whole game session, plays reward claims on its pop-up and checks what is shown, when
 * the flight begins and when the callback runs. Each test makes a Show call, reads the look at
 * once, then moves the platform's time to just before and just after the moment under test. Those
 * moments are worked out from AnimationLength(), so they follow the clip if its length changes.
 * Calls made while one is playing wait their turn, which the later tests check through the waiting
 * count, the caption and the order of callbacks. Flights are seen as a rise in a pool's active
 * count.
 */
#include "game/offers/rewards/ClaimAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/utils/FloatExtensions.h"

namespace OffersTests {
namespace {

using Interface::ConfigurableComponents::Rewards::ClaimAnimation;

// Steps are checked a frame and a half either side of when they are due.
constexpr double kSlack = 0.025;

// The pop-up of the running game's scene, with the flights' pools to see what flew.
struct ClaimAnimationTest : ::testing::Test {
    GameTests::GameSession game;

    // A fatal assertion in SetUp() makes gtest skip the test body, which is why the tests can use
    // PopUp() without checking for null.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        ASSERT_NE(Interface().claimAnimation.Get(), nullptr);
    }

    static Core::Modules::InterfaceModule& Interface() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static ClaimAnimation& PopUp() { return *Interface().claimAnimation.Get(); }
    static Core::Modules::PoolModule& Pools() { return *Core::Game::Get<Core::Modules::PoolModule>(); }
    // Reads only the node's own flag, so it can tell whether the pop-up switched this very node on
    // or off. A raw pointer picks this overload; the one for a Ref to a component asks
    // ActiveInTree() of the part's node instead.
    static bool Shown(const Engine::Node* node) { return node != nullptr && node->ActiveFlag(); }
    template <class T>
    static bool Shown(const Engine::Ref<T>& part) {
        return part.Get() != nullptr && part->GetNode().ActiveInTree();
    }
    static std::size_t Flying(Core::Pool<Particles::ICurrencyEffect>& pool) { return pool.ActiveCount(); }

    // Advances to `at` seconds after the start, counted from `started`.
    void AdvanceTo(double& clock, double at) {
        // Advance() takes a step, not a point in time, so the difference is passed on. The clock
        // variable must hold the time already played: for a length of 1.0, going from 0 to 0.575
        // and then to 0.625 advances by 0.575 and by 0.05.
        game.Platform().Advance(at - clock);
        clock = at;
    }
};

// For a length of 1.0 the checks fall at 0.575 and 0.625 around the flight, then at 0.975 and
// 1.025 around the closing. The cases share one pop-up, so each must finish before the next
// begins, or its call would only be queued.
TEST_F(ClaimAnimationTest, ACurrencyFliesAtSixTenthsOfTheLengthAndClosesAtTheLength) {
    struct Case {
        const char* name;
        double amount;
        const char* caption;
        const char* bar;
    };
    const std::vector<Case> cases = {
        {"coins", 1800.0, "1.8K", "claim_bar_coins"},
        {"dollars", 2500000.0, "2.5M", "claim_bar_dollars"},
        {"diamonds", 20.0, "20", "claim_bar_diamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kind = c.name;
        auto& pool = kind == "coins"     ? Pools().CoinsEffectPool()
                     : kind == "dollars" ? Pools().DollarsEffectPool()
                                         : Pools().DiamondsEffectPool();
        // Taken before the call, so that the later checks measure only what this call sends out,
        // whatever the pool already had active.
        const std::size_t before = Flying(pool);
        int calls = 0;
        auto done = [&calls] { ++calls; };
        if (kind == "coins") {
            PopUp().ShowCoinsAnimation(c.amount, done);
        } else if (kind == "dollars") {
            PopUp().ShowDollarsAnimation(c.amount, done);
        } else {
            PopUp().ShowDiamondsAnimation(c.amount, done);
        }
        const double length = PopUp().AnimationLength();
        // Keeps the checkpoints well apart: even at 0.5 the flight is checked up to 0.325 and the
        // closing from 0.475 on.
        ASSERT_GT(length, 0.5);
        EXPECT_TRUE(PopUp().GetNode().ActiveInTree());
        EXPECT_EQ(PopUp().caption->text, c.caption);
        EXPECT_EQ(PopUp().rewardBar->sprite, c.bar);
        EXPECT_EQ(Shown(PopUp().coinsIcon), kind == "coins");
        EXPECT_EQ(Shown(PopUp().dollarsIcon), kind == "dollars");
        EXPECT_EQ(Shown(PopUp().diamondsIcon), kind == "diamonds");
        EXPECT_FALSE(Shown(PopUp().boosterContainer.Get()));

        double clock = 0.0;
        AdvanceTo(clock, length * 0.6 - kSlack);
        EXPECT_EQ(Flying(pool), before);
        AdvanceTo(clock, length * 0.6 + kSlack);
        EXPECT_EQ(Flying(pool), before + 1);
        AdvanceTo(clock, length - kSlack);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(PopUp().GetNode().ActiveInTree());
        AdvanceTo(clock, length + kSlack);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(PopUp().GetNode().ActiveInTree());
        EXPECT_FALSE(Shown(PopUp().backdrop.Get()));
        // Runs well past the end to show that the callback is not repeated.
        game.Platform().Advance(2.0);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ClaimAnimationTest, DiamondsTakeTheGivenIconOrTheDefaultOne) {
    PopUp().ShowDiamondsAnimation(5.0, "chest_icon", nullptr);
    EXPECT_EQ(PopUp().diamondsIcon->sprite, "chest_icon");
    EXPECT_EQ(PopUp().caption->text, "5");
    // Waits until the first animation is over. Otherwise the second call would be queued and the
    // caption would still read 5.
    game.Platform().Advance(PopUp().AnimationLength() + 0.1);
    PopUp().ShowDiamondsAnimation(2.5, nullptr);
    EXPECT_EQ(PopUp().diamondsIcon->sprite, PopUp().defaultDiamondsSprite);
    EXPECT_EQ(PopUp().caption->text, "2.5");
}

// A booster has a second phase: after the clip's length its container travels to the button for
// 0.8 seconds. The pop-up stays open and the callback is held back until that is over, so the end
// is due at length + 0.8.
TEST_F(ClaimAnimationTest, ABoosterFliesToTheBoostersButtonAfterTheLengthThenCalls) {
    Engine::Node* button = PopUp().boostersButton.Get();
    ASSERT_NE(button, nullptr);
    // Hidden as it is before boosters unlock; the flight must bring it out.
    button->SetActive(false);
    int calls = 0;
    // The expectations below show what each argument does: multiplier 2 gives the text 2x, 90
    // minutes give 1.5h, an amount of 1 leaves the amount badge hidden, and the last flag brings
    // up the backdrop.
    PopUp().ShowBoosterAnimation(
        2.0f, 90.0f, [&calls] { ++calls; }, 1, true);
    const double length = PopUp().AnimationLength();
    EXPECT_TRUE(button->ActiveFlag());
    EXPECT_TRUE(Shown(PopUp().backdrop.Get()));
    EXPECT_TRUE(Shown(PopUp().boosterContainer.Get()));
    EXPECT_FALSE(Shown(PopUp().coinsIcon));
    EXPECT_EQ(PopUp().rewardBar->sprite, "claim_bar_time");
    EXPECT_EQ(PopUp().caption->text, Utils::Extensions::FloatExtensions::FormatMinutes(90.0f));
    // Fixes the text itself as well, since comparing with the formatter alone would pass whatever
    // it returned: 90 / 60 = 1.5 hours.
    EXPECT_EQ(PopUp().caption->text, "1.5h");
    EXPECT_EQ(PopUp().boosterMultiplier->text, "2x");
    EXPECT_EQ(PopUp().boosterIcon->sprite,
              Core::Game::Get<Core::Modules::BoostersModule>()->GetBoosterIcon(2.0f));
    EXPECT_FALSE(Shown(PopUp().boosterAmount));

    double clock = 0.0;
    AdvanceTo(clock, length + 0.8 - kSlack);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(PopUp().GetNode().ActiveInTree());
    // Landed on the button, shrunk away.
    Engine::Node& container = *PopUp().boosterContainer.Get();
    // Looked at 0.025 seconds before the flight ends, hence a tolerance instead of an exact match.
    // World positions are compared, because the two nodes need not share a parent.
    EXPECT_NEAR(container.Position().x, button->Position().x, 0.05);
    EXPECT_NEAR(container.Position().y, button->Position().y, 0.05);
    EXPECT_LT(container.LocalScale().x, 0.1f);
    AdvanceTo(clock, length + 0.8 + kSlack);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(PopUp().GetNode().ActiveInTree());
    EXPECT_FALSE(Shown(PopUp().backdrop.Get()));

    // The next booster starts from the container's place, at full size, with its badge for two.
    PopUp().ShowBoosterAnimation(3.0f, 20.0f, nullptr, 2, false);
    // The flight has left the container moved and shrunk, so a new call has to reset both its
    // place and its scale.
    EXPECT_EQ(container.LocalPosition(), PopUp().boosterContainerStart);
    EXPECT_FLOAT_EQ(container.LocalScale().x, 1.0f);
    EXPECT_TRUE(Shown(PopUp().boosterAmount));
    EXPECT_EQ(PopUp().boosterAmount->text, "x2");
    EXPECT_FALSE(Shown(PopUp().backdrop.Get()));
    EXPECT_EQ(PopUp().caption->text, "20m");
}

// With length L the coins play from 0 to L, the booster from L to 2L + 0.8 and the diamonds from
// 2L + 0.8 to 3L + 0.8. The extra 0.8 counts once, for the booster's flight.
TEST_F(ClaimAnimationTest, OverlappingCallsPlayInTurnEachWithItsOwnLookFlightAndCallback) {
    std::vector<std::string> order;
    const std::size_t coinsBefore = Flying(Pools().CoinsEffectPool());
    const std::size_t diamondsBefore = Flying(Pools().DiamondsEffectPool());
    PopUp().ShowCoinsAnimation(1800.0, [&order] { order.push_back("coins"); });
    const double length = PopUp().AnimationLength();
    // Stops at 0.3 of the length, before the coins' own flight at 0.6, so the new calls arrive
    // while that flight is still to come.
    game.Platform().Advance(length * 0.3);
    // A booster with its backdrop and diamonds come while the coins play.
    PopUp().ShowBoosterAnimation(
        2.0f, 20.0f, [&order] { order.push_back("booster"); }, 1, true);
    PopUp().ShowDiamondsAnimation(20.0, [&order] { order.push_back("diamonds"); });
    // The playing animation is not counted as waiting. Its caption and the hidden backdrop show
    // that a queued call leaves the current look alone.
    EXPECT_EQ(PopUp().WaitingCount(), 2u);
    EXPECT_EQ(PopUp().caption->text, "1.8K");
    EXPECT_FALSE(Shown(PopUp().backdrop.Get()));

    // Starts at the time already played; from zero, all later checkpoints would come 0.3 of a
    // length too late.
    double clock = length * 0.3;
    AdvanceTo(clock, length + kSlack);
    EXPECT_EQ(order, std::vector<std::string>({"coins"}));
    EXPECT_EQ(Flying(Pools().CoinsEffectPool()), coinsBefore + 1);
    // The booster follows at once.
    EXPECT_TRUE(PopUp().GetNode().ActiveInTree());
    EXPECT_EQ(PopUp().caption->text, "20m");
    EXPECT_TRUE(Shown(PopUp().backdrop.Get()));
    EXPECT_EQ(PopUp().WaitingCount(), 1u);

    AdvanceTo(clock, 2.0 * length + 0.8 + kSlack);
    EXPECT_EQ(order, std::vector<std::string>({"coins", "booster"}));
    EXPECT_EQ(PopUp().caption->text, "20");
    EXPECT_FALSE(Shown(PopUp().backdrop.Get()));
    // The diamonds began only 0.025 seconds ago and their flight is due at 0.6 of their own
    // length, so none has left yet.
    EXPECT_EQ(Flying(Pools().DiamondsEffectPool()), diamondsBefore);

    AdvanceTo(clock, 3.0 * length + 0.8 + kSlack);
    EXPECT_EQ(order, std::vector<std::string>({"coins", "booster", "diamonds"}));
    EXPECT_EQ(Flying(Pools().DiamondsEffectPool()), diamondsBefore + 1);
    EXPECT_FALSE(PopUp().IsBusy());
    game.Platform().Advance(3.0);
    EXPECT_EQ(order.size(), 3u);
}

// When the first callback runs, the second call is already in the queue, so the call made inside
// the callback goes behind it. The three clips need 3L in all, and the two advances add up to 3L +
// 0.025.
TEST_F(ClaimAnimationTest, ACallFromACallbackWaitsBehindTheCallsAlreadyWaiting) {
    std::vector<std::string> order;
    PopUp().ShowCoinsAnimation(10.0, [&] {
        order.push_back("first");
        PopUp().ShowCoinsAnimation(30.0, [&order] { order.push_back("from the callback"); });
    });
    PopUp().ShowCoinsAnimation(20.0, [&order] { order.push_back("second"); });
    const double length = PopUp().AnimationLength();
    game.Platform().Advance(length + kSlack);
    EXPECT_EQ(PopUp().caption->text, "20");
    game.Platform().Advance(2.0 * length);
    EXPECT_EQ(order, std::vector<std::string>({"first", "second", "from the callback"}));
}

// The exception thrown by the first callback must neither escape from the advance nor leave the
// pop-up busy; otherwise the second call would never play.
TEST_F(ClaimAnimationTest, AFailingCallbackDoesNotStopTheCallsThatWait) {
    bool second = false;
    PopUp().ShowCoinsAnimation(10.0, [] { throw std::runtime_error("broken"); });
    PopUp().ShowCoinsAnimation(20.0, [&second] { second = true; });
    game.Platform().Advance(2.0 * PopUp().AnimationLength() + 0.1);
    EXPECT_TRUE(second);
    EXPECT_FALSE(PopUp().IsBusy());
}

}  // namespace
}  // namespace OffersTests
