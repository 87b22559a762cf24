/*
 * Finger positions in screen pixels must turn into world points at the depth of a given object,
 * and ClearEvents must leave all five finger events without handlers. The conversion test places
 * the camera off centre and the object at its own depth, so a mix-up of the two would show in the
 * results.
 */
#include "game/utils/FingerExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace Utils::Extensions {
namespace {

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FingerExtensions, WorldPointsLieAtTheObjectsDepth) {
    Engine::Scene scene;
    Engine::Node& cameraNode = scene.CreateNode("camera");
    cameraNode.SetPosition({2.0f, 0.0f, -10.0f});
    Engine::Camera& camera = cameraNode.AddComponent<Engine::Camera>();
    camera.SetViewport(1080, 1920);  // 192 pixels per world unit at size 5
    Engine::Node& object = scene.CreateNode("crate");
    // Only the depth of 3 shows up in the expected points; the object's x of 0 doesn't.
    object.SetPosition({0.0f, 0.0f, 3.0f});

    Engine::Finger finger;
    // The middle of the viewport, which maps to the camera's x and y of 2 and 0. The last position
    // is 192 pixels, or one unit, to its right, and the current one a further 384 pixels, or two
    // units, up.
    finger.startScreenPosition = {540.0f, 960.0f};
    finger.lastScreenPosition = {540.0f + 192.0f, 960.0f};
    finger.screenPosition = {540.0f + 192.0f, 960.0f + 384.0f};

    ExpectNear(FingerExtensions::GetStartWorldPosition2D(finger, object, camera), {2.0f, 0.0f, 3.0f});
    ExpectNear(FingerExtensions::GetLastWorldPosition2D(finger, object, camera), {3.0f, 0.0f, 3.0f});
    // Runs from the last to the current position; both lie at the same depth, so z cancels out.
    ExpectNear(FingerExtensions::GetLastWorldDelta2D(finger, object, camera), {0.0f, 2.0f, 0.0f});
    ExpectNear(FingerExtensions::GetWorldPosition2D({0.5f, {540.0f, 960.0f - 192.0f}}, object, camera),
               {2.0f, -1.0f, 3.0f});
}

TEST(FingerExtensions, ClearEventsRemovesEveryFingerHandler) {
    Engine::TouchInput touch;
    auto down = touch.OnFingerDown.Add([](Engine::Finger&) {});
    touch.OnFingerTap.Add([](Engine::Finger&) {});
    touch.OnFingerSwipe.Add([](Engine::Finger&) {});
    touch.OnFingerUp.Add([](Engine::Finger&) {});
    touch.OnFingerUpdate.Add([](Engine::Finger&) {});
    FingerExtensions::ClearEvents(touch);
    EXPECT_TRUE(touch.OnFingerDown.Empty());
    EXPECT_TRUE(touch.OnFingerTap.Empty());
    EXPECT_TRUE(touch.OnFingerSwipe.Empty());
    EXPECT_TRUE(touch.OnFingerUp.Empty());
    EXPECT_TRUE(touch.OnFingerUpdate.Empty());
    (void)down;
}

}  // namespace
}  // namespace Utils::Extensions
