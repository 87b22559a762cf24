/*
 * Checks an orthographic camera's conversions between screen, viewport and world, and whether it
 * sees a sprite. The conversions run for a phone and a tablet viewport, first against positions
 * worked out by hand and then as round trips. Visibility compares the sprite's world bounds with
 * the view and the culling mask. The last test changes a sprite's quad step by step and compares
 * its kept bounds with freshly computed ones.
 */
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include "engine/math/WorldBounds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace Engine {
namespace {

struct Viewport {
    int width;
    int height;
};

class CameraViewport : public ::testing::TestWithParam<Viewport> {};

TEST_P(CameraViewport, ScreenAndWorldRoundTrip) {
    const Viewport viewport = GetParam();
    Scene scene;
    Node& eye = scene.CreateNode("camera");
    eye.SetPosition({3, -2, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.SetViewport(viewport.width, viewport.height);
    // orthographicSize is half the view height, so half the width is that times the aspect: 9.6 *
    // 1080 / 1920 = 5.4, or 7.2 for 1536 by 2048.
    const float halfWidth = 9.6f * static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    EXPECT_FLOAT_EQ(camera.Aspect(),
                    static_cast<float>(viewport.width) / static_cast<float>(viewport.height));

    // Corners and centre land where an orthographic view puts them.
    const Vector3 bottomLeft = camera.ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(bottomLeft.x, 3 - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -2 - 9.6f, 1e-4f);
    // Screen z is the distance in front of the camera: -10 + 10 = 0 here, -10 + 4 = -6 for the
    // centre, and world z 1 comes back as 11.
    EXPECT_NEAR(bottomLeft.z, 0, 1e-4f);
    const Vector3 centre = camera.ScreenToWorldPoint(
        {static_cast<float>(viewport.width) / 2, static_cast<float>(viewport.height) / 2, 4});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, -2, 1e-4f);
    EXPECT_NEAR(centre.z, -6, 1e-4f);
    const Vector3 topRight = camera.WorldToScreenPoint({3 + halfWidth, -2 + 9.6f, 1});
    EXPECT_NEAR(topRight.x, static_cast<float>(viewport.width), 1e-2f);
    EXPECT_NEAR(topRight.y, static_cast<float>(viewport.height), 1e-2f);
    EXPECT_NEAR(topRight.z, 11, 1e-4f);

    for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{123.5f, 1800, 10}, Vector3{1000, 37, 2}}) {
        const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
        // The tolerance in pixels is looser than in world units because one unit spans 100 pixels
        // or more: 1920 / 19.2 = 100.
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-4f);
        const Vector3 viewportPoint = camera.WorldToViewportPoint(camera.ScreenToWorldPoint(screen));
        // Viewport coordinates run from 0 to 1 across the screen, so they equal pixels divided by
        // the size.
        EXPECT_NEAR(viewportPoint.x, screen.x / static_cast<float>(viewport.width), 1e-5f);
        const Vector3 world = camera.ViewportToWorldPoint(viewportPoint);
        EXPECT_NEAR(world.y, camera.ScreenToWorldPoint(screen).y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, CameraViewport,
                         ::testing::Values(Viewport{1080, 1920}, Viewport{1536, 2048}));

TEST(CameraVisibility, SpriteBoundsAgainstTheViewAndCullingMask) {
    Scene scene;
    auto& camera = scene.CreateNode("camera").AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.SetViewport(1000, 1000);
    Node& node = scene.CreateNode("sprite");
    auto& sprite = node.AddComponent<SpriteRenderer>("crate");
    sprite.size = {2, 1};
    node.SetLocalEulerAngles({0, 0, 90});
    node.SetLocalScale({2, 2, 1});
    node.SetPosition({6, 0, 0});
    // The 2 by 1 sprite scales to 4 by 2 and the quarter turn swaps its sides, giving 2 by 4
    // around (6, 0).
    const Rect bounds = sprite.WorldBounds();
    EXPECT_NEAR(bounds.min.x, 5, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 7, 1e-4f);
    EXPECT_NEAR(bounds.min.y, -2, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 2, 1e-4f);
    EXPECT_TRUE(sprite.IsVisibleTo(camera));  // touches the right edge at x = 5

    // The left side is now at 5.5, past the view's edge at 5.
    node.SetPosition({6.5f, 0, 0});
    EXPECT_FALSE(sprite.IsVisibleTo(camera));
    node.SetPosition({0, 0, 0});
    // The sprite sits in mid-view, so the empty mask alone hides it.
    camera.cullingMask = 0;
    EXPECT_FALSE(sprite.IsVisibleTo(camera));
}

// Bounds are kept between calls; every change that moves the quad must show in the next answer.
TEST(CameraVisibility, SpriteBoundsFollowEveryChangeOfTheQuad) {
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    Node& node = scene.CreateNode("sprite", &parent);
    auto& sprite = node.AddComponent<SpriteRenderer>("crate");
    struct Change {
        const char* what;
        void (*apply)(Node& parent, Node& node, SpriteRenderer& sprite);
    };
    const Change changes[] = {
        {"node moves",
         [](Node&, Node& n, SpriteRenderer&) {
             n.SetLocalPosition({2, 1, 0});
         }},
        {"parent moves, position read first",
         [](Node& p, Node& n, SpriteRenderer&) {
             p.SetLocalPosition({-4, 3, 0});
             // The read comes between the parent's move and the next WorldBounds call; whatever it
             // refreshes on the node, the bounds must still notice the move.
             n.Position();
         }},
        {"parent turns",
         [](Node& p, Node&, SpriteRenderer&) {
             p.SetLocalEulerAngles({0, 0, 30});
         }},
        {"node scales",
         [](Node&, Node& n, SpriteRenderer&) {
             n.SetLocalScale({3, 0.5f, 1});
         }},
        {"size grows",
         [](Node&, Node&, SpriteRenderer& s) {
             // size is assigned directly, with no setter call to report it, so WorldBounds has to
             // notice the new value itself.
             s.size = {2.5f, 1};
         }},
        {"size shrinks in y only", [](Node&, Node&, SpriteRenderer& s) { s.size.y = 0.25f; }},
        {"node moves to the root", [](Node&, Node& n, SpriteRenderer&) { n.SetParent(nullptr, false); }},
    };
    // The changes build on one another in this order: when the node moves to the root at the end,
    // the parent has both a move and a turn that must drop out of the bounds.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The result is ignored: the call makes the sprite keep the bounds of the old state, which
        // the change must then outdate.
        sprite.WorldBounds();
        change.apply(parent, node, sprite);
        const Rect bounds = sprite.WorldBounds();
        // Computed afresh from the world matrix and half the size. The comparison is exact, so the
        // kept bounds must equal this result to the last bit, not just come close.
        const Rect expected = WorldBoundsOfBox(node.WorldMatrix(), {0, 0}, sprite.size * 0.5f);
        EXPECT_EQ(bounds.min.x, expected.min.x);
        EXPECT_EQ(bounds.min.y, expected.min.y);
        EXPECT_EQ(bounds.max.x, expected.max.x);
        EXPECT_EQ(bounds.max.y, expected.max.y);
    }
}

}  // namespace
}  // namespace Engine
