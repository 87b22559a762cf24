/*
 * Checks how cartons and belt segments travel on the farm's belt: spacing and stopping, the order
 * of moves within a frame, exact arithmetic, booster speed and the clearing done by a state reset.
 * The tests let the loader fill the belt through SpawnCartons, sometimes place nodes by hand, then
 * advance the simulated clock and compare positions. OnBelt builds a new list on each call, front
 * first, so a list kept from before can still reach a carton that has since left the belt.
 */
#include "game/gameplay/farm/BoxConveyor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/modules/BoostersModule.h"
#include "game/gameplay/store/StoreGame.h"

namespace StoreTests {
namespace {

using Gameplay::Farm::BoxConveyor;
using Gameplay::Farm::Carton;

float X(const Carton* carton) {
    return carton->GetNode().Position().x;
}

using BoxConveyorTest = StoreGame;

TEST_F(BoxConveyorTest, CartonsQueueAtTheEndWithTheirGapAndMoveUpWhenAMiddleOneIsTaken) {
    SpawnCartons(4);
    game.Platform().Advance(12.0);
    std::vector<Carton*> cartons = OnBelt();
    ASSERT_EQ(cartons.size(), 4u);
    const float stop = Belt().beltLimitation - Carton::kStopDistance;
    // One frame's travel at 60 frames a second, plus room for float rounding. The front carton
    // halts in the first frame that reaches `stop`, so it may rest up to one such step beyond it.
    const float step = Belt().Speed() / 60.0f + 1e-4f;
    EXPECT_GE(X(cartons[0]), stop);
    EXPECT_LT(X(cartons[0]), stop + step);
    for (std::size_t i = 1; i < cartons.size(); ++i) {
        // A carton moves while the gap is still 1.1, so it may end a step short of it.
        EXPECT_NEAR(X(cartons[i - 1]) - X(cartons[i]), Carton::kMinGap, step) << i;
    }

    const float thirdBefore = X(cartons[2]);
    cartons[1]->Take();
    EXPECT_TRUE(cartons[1]->IsTaken());
    EXPECT_FALSE(cartons[1]->GetNode().ActiveFlag());
    EXPECT_EQ(OnBelt(), (std::vector<Carton*>{cartons[0], cartons[2], cartons[3]}));
    game.Platform().Advance(3.0);
    // The third carton moves into the place the taken one left, which is one kMinGap further on,
    // while the front one stays where it was.
    EXPECT_NEAR(X(cartons[2]), thirdBefore + Carton::kMinGap, step);
    EXPECT_NEAR(X(cartons[0]) - X(cartons[2]), Carton::kMinGap, step);
    EXPECT_NEAR(X(cartons[2]) - X(cartons[3]), Carton::kMinGap, step);
}

TEST_F(BoxConveyorTest, ACartonCloseBehindSeesWhereTheOneAheadStandsAfterItsMoveThisFrame) {
    SpawnCartons(2);
    const std::vector<Carton*> cartons = OnBelt();
    ASSERT_EQ(cartons.size(), 2u);
    Engine::Node& front = cartons[0]->GetNode();
    Engine::Node& behind = cartons[1]->GetNode();
    auto place = [](Engine::Node& node, float x) {
        Engine::Vector3 at = node.Position();
        at.x = x;
        node.SetPosition(at);
    };
    const float frontX = Belt().beltLimitation - 5.0f;
    place(front, frontX);
    // Three units is well over the minimum gap, so both cartons move freely in this frame and the
    // front one's travel gives the real length of a step.
    place(behind, frontX - 3.0f);
    game.Platform().Frames(1);
    const float step = X(cartons[0]) - frontX;
    ASSERT_GT(step, 0.0f);

    // The one behind starts `steps` belt steps inside the gap: half a step clears once the front has moved.
    struct Case {
        float steps;
        bool moves;
    };
    for (const Case& each : {Case{0.5f, true}, Case{1.5f, false}}) {
        place(front, frontX);
        // With 0.5 the gap starts half a step short and the front's move makes it half a step too
        // wide, so the carton goes. With 1.5 it is still half a step short after that move, so the
        // carton stays. Were the rear one tested before the front had moved, it would stay in both
        // cases.
        const float behindX = frontX - Carton::kMinGap + each.steps * step;
        place(behind, behindX);
        game.Platform().Frames(1);
        EXPECT_NEAR(X(cartons[0]), frontX + step, 1e-4f) << each.steps;
        EXPECT_NEAR(X(cartons[1]), each.moves ? behindX + step : behindX, 1e-4f) << each.steps;
    }
}

TEST_F(BoxConveyorTest, SegmentsAndCartonsLandExactlyWhereAWorldMoveByTheFramesStepPutsThem) {
    SpawnCartons(1);
    Carton& carton = *OnBelt().front();
    // Off-grid parents, so that a move in any other space would round differently.
    Belt().GetNode().SetPosition({0.37f, 2.31f, 4.0f});
    carton.GetNode().Parent()->SetPosition({-6.23f, 2.61f, 4.0f});
    carton.GetNode().SetPosition({-3.71f, 2.57f, 4.0f});

    std::vector<Engine::Node*> moved{&carton.GetNode()};
    for (const auto& segment : Belt().beltObjects) {
        moved.push_back(segment.Get());
    }
    // Each probe stands where its node stands, under the same parent, and is moved the engine's own way.
    std::vector<Engine::Node*> probes;
    for (Engine::Node* node : moved) {
        Engine::Node& probe = game.App().GetScene().CreateNode("Probe", node->Parent());
        probe.SetLocalPosition(node->LocalPosition());
        probes.push_back(&probe);
    }
    // A probe just keeps moving right, so a segment that came round during the 30 frames would
    // part from it. The leading segment must start far enough from DisappearX.
    ASSERT_LT(Belt().beltObjects.front()->Position().x, BoxConveyor::DisappearX - 1.0f);

    for (int frame = 0; frame < 30; ++frame) {
        game.Platform().Frames(1);
        const Engine::Vector3 step{Belt().Speed() * game.App().DeltaTime(), 0.0f, 0.0f};
        for (std::size_t i = 0; i < moved.size(); ++i) {
            probes[i]->SetPosition(probes[i]->Position() + step);
            EXPECT_EQ(moved[i]->LocalPosition().x, probes[i]->LocalPosition().x) << frame << " " << i;
            EXPECT_EQ(moved[i]->LocalPosition().y, probes[i]->LocalPosition().y) << frame << " " << i;
            EXPECT_EQ(moved[i]->Position().x, probes[i]->Position().x) << frame << " " << i;
        }
    }
}

TEST_F(BoxConveyorTest, ThePortersBoosterSpeedsTheBeltAndSegmentsComeRoundBehindTheLast) {
    auto* boosters = Core::Game::Get<Core::Modules::BoostersModule>();
    boosters->SetPortersBoosterTime(game.Platform().Now().AddMinutes(60));
    boosters->RefreshCurrentBoost();
    EXPECT_FLOAT_EQ(Belt().Speed(), 2.0f);
    SpawnCartons(1);
    const float start = X(OnBelt().front());
    game.Platform().Advance(0.5);
    // Half a second at speed 2 is one unit, give or take one frame's step of 0.033.
    EXPECT_NEAR(X(OnBelt().front()) - start, 1.0f, 2.0f / 60.0f + 1e-4f);

    // Long enough for every segment to go round at least once.
    game.Platform().Advance(12.0);
    std::vector<float> xs;
    for (const auto& segment : Belt().beltObjects) {
        xs.push_back(segment->Position().x);
    }
    // Read from back to front the positions must rise, so a segment that comes round has to become
    // the last entry of beltObjects as well as the leftmost one.
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));
    EXPECT_LE(xs.front(), BoxConveyor::DisappearX + 2.0f / 60.0f);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i - 1] - xs[i], BoxConveyor::kSegmentSpacing, 1e-3f) << i;
    }
}

TEST_F(BoxConveyorTest, AStateResetEmptiesTheBeltAndDestroysTheCartons) {
    SpawnCartons(2);
    const Engine::Ref<Carton> first = OnBelt().front();
    Core::Game::OnStateReset.Raise();
    EXPECT_TRUE(Belt().cases.empty());
    // The Ref reads null once its carton is destroyed, and that already holds when Raise returns.
    EXPECT_EQ(first.Get(), nullptr);
    game.Platform().Frames(2);
}

}  // namespace
}  // namespace StoreTests
