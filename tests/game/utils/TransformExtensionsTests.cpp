/*
 * Checks that the transform helpers change a node in world or local space even when its parent is
 * moved and turned. The fixture builds a parent at x 10 turned 90 degrees, a child under it and a
 * separate target. The tests then move the child by single components, by copying the target at
 * once, or by tweening to it.
 */
#include "game/utils/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace Utils::Extensions {
namespace {

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct TransformExtensionsTest : ::testing::Test {
    Engine::Scene scene;
    Engine::Node& parent = scene.CreateNode("parent");
    Engine::Node& child = scene.CreateNode("child", &parent);
    Engine::Node& target = scene.CreateNode("target");

    TransformExtensionsTest() {
        parent.SetPosition({10.0f, 0.0f, 0.0f});
        parent.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        // Under the turned parent, local {1, 2} points to {-2, 1} in the world, so the child
        // starts at world {8, 1, 3}.
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
        target.SetPosition({-4.0f, 5.0f, 1.0f});
        target.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        target.SetLocalScale({2.0f, 2.0f, 1.0f});
    }
};

TEST_F(TransformExtensionsTest, PartialSettersKeepTheOtherComponents) {
    TransformExtensions::SetLocalPosition(child, std::nullopt, 7.0f);
    ExpectNear(child.LocalPosition(), {1.0f, 7.0f, 3.0f});

    const Engine::Vector3 world = child.Position();
    TransformExtensions::SetPosition(child, 0.0f, std::nullopt, std::nullopt);
    ExpectNear(child.Position(), {0.0f, world.y, world.z});

    TransformExtensions::AddToPosition(TransformExtensions::AddToLocalPosition(child, 0.0f, 1.0f), 1.0f);
    // One local unit up under a parent turned 90 degrees is one world unit to the left.
    ExpectNear(child.Position(), {0.0f, world.y, world.z});
}

TEST_F(TransformExtensionsTest, SetCopiesWorldPlaceAndTurnUnderAnotherParent) {
    TransformExtensions::Set(child, target);
    ExpectNear(child.Position(), target.Position());
    // The parent keeps its 90 degrees, so the child has to end with a local turn of -60 to read 30
    // in the world.
    EXPECT_NEAR(child.WorldRotationZ(), 30.0f, 1e-4f);
    ExpectNear(child.LocalScale(), {2.0f, 2.0f, 1.0f});
}

TEST_F(TransformExtensionsTest, SetSmoothlyMovesTurnsAndScalesTogether) {
    Engine::TweenManager tweens;
    auto sequence = TransformExtensions::SetSmoothly(tweens, child, target, 1.0f);
    ASSERT_NE(sequence, nullptr);
    const Engine::Vector3 start = child.Position();
    for (int i = 0; i < 30; ++i) {
        tweens.Update(1.0f / 60.0f);
    }
    // Half way, all three are on their way at once.
    EXPECT_GT((child.Position() - start).Magnitude(), 0.5f);
    EXPECT_GT(child.LocalScale().x, 1.1f);
    EXPECT_LT(child.LocalScale().x, 2.0f);
    // With the 30 updates before, these make 70 sixtieths of a second, past the end of the one
    // second sequence.
    for (int i = 0; i < 40; ++i) {
        tweens.Update(1.0f / 60.0f);
    }
    ExpectNear(child.Position(), target.Position());
    EXPECT_NEAR(child.WorldRotationZ(), 30.0f, 1e-3f);
    ExpectNear(child.LocalScale(), {2.0f, 2.0f, 1.0f});
}

}  // namespace
}  // namespace Utils::Extensions
