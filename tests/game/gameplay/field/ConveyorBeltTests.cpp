/*
 * Runs a bought field's conveyor frame by frame and checks how its segments travel towards lower x
 * and queue up again at the end. The expected step comes from the conveyor's own CalculatedSpeed
 * for a frame of 1/60 s, so the tests hold at whatever speed it has.
 */
#include "game/gameplay/farm/field/ConveyorBelt.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/gameplay/farm/field/Belt.h"
#include "game/gameplay/field/CycleSession.h"

namespace Gameplay::Farm {
namespace {

using ConveyorBeltTest = GameTests::CycleSession;

TEST_F(ConveyorBeltTest, ASegmentPastTheEndLinesUpBehindTheLastOne) {
    Buy(0);
    ConveyorBelt& conveyor = *At(0).Conveyor();
    // Taken before the wrap, since lastBelt points to the other segment afterwards.
    Belt& last = *conveyor.lastBelt;
    Belt& first = *conveyor.GetNode().GetChild(0)->GetComponent<Belt>();
    ASSERT_NE(&first, &last);
    const float x = first.GetNode().LocalPosition().x;
    game.Platform().Frames(1);
    const float step = conveyor.CalculatedSpeed(1.0f / 60.0f).x;
    EXPECT_GT(step, 0.0f);
    EXPECT_NEAR(first.GetNode().LocalPosition().x, x - step, 1e-4f);

    // Just past the limit, so the very next frame has to move it.
    first.GetNode().SetLocalPosition({conveyor.destroyDistance - 0.01f, 0.0f, 0.0f});
    game.Platform().Frames(1);
    EXPECT_EQ(conveyor.lastBelt.Get(), &first);
    // One step of tolerance allows for the last segment moving before or after the other is placed
    // behind it.
    EXPECT_NEAR(first.GetNode().LocalPosition().x - last.GetNode().LocalPosition().x,
                conveyor.beltLength - Belt::kOverlap, step + 1e-4f);
}

TEST_F(ConveyorBeltTest, ASegmentSwitchedOffOrRemovedStaysWhileTheOthersGoOn) {
    Buy(0);
    ConveyorBelt& conveyor = *At(0).Conveyor();
    Engine::Node& belts = conveyor.GetNode();
    Belt& stopped = *belts.GetChild(0)->GetComponent<Belt>();
    Engine::Node& moving = *belts.GetChild(1);
    Engine::Node& removedNode = *belts.GetChild(2);
    const float step = conveyor.CalculatedSpeed(1.0f / 60.0f).x;

    stopped.SetEnabled(false);
    // Only the component goes; the node stays a child, so its position can still be read.
    removedNode.RemoveComponent<Belt>();
    const float stoppedX = stopped.GetNode().LocalPosition().x;
    const float movingX = moving.LocalPosition().x;
    const float removedX = removedNode.LocalPosition().x;
    game.Platform().Frames(2);
    EXPECT_EQ(stopped.GetNode().LocalPosition().x, stoppedX);
    EXPECT_EQ(removedNode.LocalPosition().x, removedX);
    EXPECT_NEAR(moving.LocalPosition().x, movingX - 2.0f * step, 1e-4f);

    stopped.SetEnabled(true);
    game.Platform().Frames(1);
    // It goes on from where it stood: one step, not three to catch up.
    EXPECT_NEAR(stopped.GetNode().LocalPosition().x, stoppedX - step, 1e-4f);
}

}  // namespace
}  // namespace Gameplay::Farm
