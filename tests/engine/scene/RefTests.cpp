/*
 * Checks when a Ref stops pointing at its node or component. Removing a component or destroying a
 * node must null the matching references at once, before FlushDestroyed releases memory. Copies
 * are independent handles to the same target.
 */
#include "engine/scene/Ref.h"

#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace Engine {
namespace {

TEST(Ref, ReadsNullOnceTheTargetOrItsNodeIsDestroyed) {
    Scene scene;
    Node& node = scene.CreateNode("n");
    auto& sprite = node.AddComponent<SpriteRenderer>();
    auto& camera = node.AddComponent<Camera>();
    Ref<Node> nodeRef = MakeRef(node);
    Ref<SpriteRenderer> spriteRef = &sprite;
    Ref<Component> cameraRef = Ref<Camera>(&camera);  // converts to a base
    // Taken through the AlphaTarget base, so the later check shows that this view of the sprite
    // also learns of its removal.
    LifeToken alphaLife = static_cast<AlphaTarget&>(sprite).Life();

    EXPECT_EQ(spriteRef->GetNode().Name(), "n");
    node.RemoveComponent(sprite);
    EXPECT_FALSE(spriteRef);
    EXPECT_TRUE(alphaLife.IsDead());
    EXPECT_TRUE(nodeRef);
    EXPECT_TRUE(cameraRef);

    scene.Destroy(node);
    EXPECT_EQ(nodeRef.Get(), nullptr);
    EXPECT_EQ(cameraRef.Get(), nullptr);
    // Reads the camera object itself, so it must stay ahead of the flush.
    EXPECT_TRUE(camera.Life().IsDead());
    scene.FlushDestroyed();
    EXPECT_TRUE(nodeRef == nullptr);
    EXPECT_TRUE(nodeRef == Ref<Node>());
}

TEST(Ref, EmptyAndCopies) {
    Ref<Node> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(Ref<Node>(nullptr).Get(), nullptr);

    Scene scene;
    Ref<Node> a = &scene.CreateNode("a");
    Ref<Node> copy = a;
    EXPECT_TRUE(copy == a);
    copy.Reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(a);
}

}  // namespace
}  // namespace Engine
