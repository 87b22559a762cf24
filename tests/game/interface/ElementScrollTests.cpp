/*
 * Drives the scrolling lists and the city camera with scripted pointer strokes and compares where
 * their nodes end up. World points are turned into screen pixels, the strokes go through the
 * platform frame by frame, and the scroll components move their nodes in answer. Limits are set on
 * a component before the first frame that uses them. Two helpers of the gesture code, the clamp
 * and the rest time, are also called directly with chosen numbers.
 */
#include <gtest/gtest.h>

#include "engine/scene/TapBox.h"
#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/InterfaceFixture.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/scroll/CityScroll.h"
#include "game/interface/scroll/HorizontalElementScroll.h"
#include "game/interface/scroll/LocationsMapScroll.h"
#include "game/interface/scroll/ScrollGesture.h"
#include "game/interface/scroll/VerticalElementScroll.h"

namespace InterfaceTests {
namespace {

constexpr double kDt = 1.0 / 60.0;
// With a screen 1080 pixels wide this makes the view 14.4 units wide, which is where the half
// width of 7.2 in the city tests comes from.
constexpr float kPixelsPerUnit = 75.0f;

// The world origin falls on pixel (540, 960) and y grows upwards, so (2, 0) becomes (690, 960).
// This fits only while the camera looks at the origin of a 1080 x 1920 screen.
Engine::Vector2 Screen(Engine::Vector2 world) {
    return {540.0f + world.x * kPixelsPerUnit, 960.0f + world.y * kPixelsPerUnit};
}

struct ElementScrollTest : InterfaceFixture {
    // A list container of 4 x 8 units centred on the view, with one item behind it.
    Interface::VerticalElementScroll& MakeList(float top, float bottom) {
        Engine::Node& node = Scene().CreateNode("List");
        node.AddComponent<Engine::TapBox>().SetSize({4.0f, 8.0f});
        auto& list = node.AddComponent<Interface::VerticalElementScroll>();
        // The top limit is the lower bound of the node's local y and the bottom limit the upper
        // one: with 0 and 20 the list may move from 0 up to 20.
        list.scrollAreaLimitTopY = top;
        list.scrollAreaLimitBottomY = bottom;
        Engine::Node& item = Scene().CreateNode("Item", &node);
        // The larger z puts the item behind its container.
        item.SetLocalPosition({0.0f, 0.0f, 1.0f});
        item.AddComponent<Engine::TapBox>().SetSize({3.0f, 1.0f});
        return list;
    }
    // A vertical stroke of `units` over `frames` frames, then `rest` still frames, then the release.
    void Stroke(Engine::Vector2 world, float units, int frames, int rest = 0) {
        // The press gets a frame of its own before the first move. The way is then cut into equal
        // steps: 2 units over 20 frames are 150 pixels, 7.5 a frame. Rest frames hold the pointer
        // still, so the release carries no speed.
        Engine::Vector2 at = Screen(world);
        Platform().PointerDown(0, at);
        Platform().Frames(1, kDt);
        for (int i = 0; i < frames; ++i) {
            at.y += units * kPixelsPerUnit / static_cast<float>(frames);
            Platform().PointerMove(0, at);
            Platform().Frames(1, kDt);
        }
        Platform().Frames(rest, kDt);
        Platform().PointerUp(0, at);
        Platform().Frames(1, kDt);
    }
    static float Y(const Engine::Component& c) { return c.GetNode().LocalPosition().y; }
};

TEST_F(ElementScrollTest, AnItemBehindTheContainerGrabsItAndAnEqualOneInFrontDoesNot) {
    auto& list = MakeList(0.0f, 20.0f);
    Stroke({0.0f, 0.0f}, 2.0f, 20, 10);
    EXPECT_NEAR(Y(list), 2.0f, 1e-3f);

    // The cover is not a child of the list and stands at the same depth, z = 0. The second stroke
    // begins on it, so the list stays at 2 instead of moving on to 4.
    Engine::Node& cover = Scene().CreateNode("Cover");
    cover.AddComponent<Engine::TapBox>().SetSize({1.0f, 1.0f});
    cover.SetLocalPosition({0.0f, 2.0f, 0.0f});
    Stroke({0.0f, 2.0f}, 2.0f, 20, 10);
    EXPECT_NEAR(Y(list), 2.0f, 1e-3f);
}

TEST_F(ElementScrollTest, EqualLimitsLetTheListMoveOnlyWhileDragged) {
    auto& list = MakeList(0.0f, 0.0f);
    Engine::Vector2 at = Screen({0.0f, 0.0f});
    Platform().PointerDown(0, at);
    Platform().Frames(1, kDt);
    at.y += 2.0f * kPixelsPerUnit;
    Platform().PointerMove(0, at);
    Platform().Frames(1, kDt);
    // Moved by the finger, pulled back by the frame that follows in the same step.
    EXPECT_FLOAT_EQ(Y(list), 0.0f);
    // With both limits at 0 there is no room to glide either, so a second after the release the
    // list is still at 0.
    Platform().PointerUp(0, at);
    Platform().Advance(1.0, kDt);
    EXPECT_FLOAT_EQ(Y(list), 0.0f);
}

TEST_F(ElementScrollTest, AFlickGlidesAndARestBeforeTheReleaseDoesNot) {
    auto& list = MakeList(0.0f, 20.0f);
    Stroke({0.0f, 0.0f}, 2.0f, 20, 10);
    Platform().Advance(2.0, kDt);
    EXPECT_NEAR(Y(list), 2.0f, 1e-3f);

    // Six frames without a rest make a flick. The list goes from 2 to about 4 under the finger, so
    // a final position above 4.5 can only come from the glide.
    Stroke({0.0f, 0.0f}, 2.0f, 6);
    EXPECT_GT(list.CurrentSpeed(), 0.0f);
    Platform().Advance(2.0, kDt);
    EXPECT_GT(Y(list), 4.5f);
    EXPECT_EQ(list.Direction(), Interface::ScrollDirection::Up);
}

TEST_F(ElementScrollTest, ReversedLimitsStayDefinedAtTheLowerLimit) {
    auto& list = MakeList(5.0f, 2.0f);
    // It rests at the lower limit rather than jumping to the other one on the next frame.
    for (int frame = 0; frame < 3; ++frame) {
        Platform().Frames(1, kDt);
        EXPECT_FLOAT_EQ(Y(list), 5.0f) << frame;
    }
    // The arguments are the value, the lower and the upper limit. When the lower one exceeds the
    // upper one, the lower wins for any value tried here: both 9 and -1 with limits 5 and 2 give
    // 5. Limits in order clamp as usual.
    EXPECT_FLOAT_EQ(Interface::ScrollGesture::ClampLowerFirst(9.0f, 5.0f, 2.0f), 5.0f);
    EXPECT_FLOAT_EQ(Interface::ScrollGesture::ClampLowerFirst(9.0f, 2.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(Interface::ScrollGesture::ClampLowerFirst(3.0f, 2.0f, 5.0f), 3.0f);
    EXPECT_FLOAT_EQ(Interface::ScrollGesture::ClampLowerFirst(-1.0f, 5.0f, 2.0f), 5.0f);
    // The reset goes to 0 even though that lies outside the limits. It is read before another
    // frame can clamp the list back to 5.
    list.ResetPosition();
    EXPECT_FLOAT_EQ(Y(list), 0.0f);
}

TEST_F(ElementScrollTest, HorizontalListFollowsItsBoundHandlersAndNamesNegativeXRight) {
    Engine::Node& node = Scene().CreateNode("Strip");
    node.AddComponent<Engine::TapBox>().SetSize({8.0f, 2.0f});
    auto& strip = node.AddComponent<Interface::HorizontalElementScroll>();
    strip.scrollAreaLimitLeftX = -10.0f;
    strip.scrollAreaLimitRightX = 0.0f;
    auto& touch = game.App().Touch();
    // The strip gets its fingers through these three handlers, bound by the test itself; the
    // vertical list above needs no such binding.
    const auto down = touch.OnFingerDown.Subscribe([&](Engine::Finger& f) { strip.FingerDown(f); });
    const auto held = touch.OnFingerUpdate.Subscribe([&](Engine::Finger& f) { strip.FingerHeld(f); });
    const auto up = touch.OnFingerUp.Subscribe([&](Engine::Finger& f) { strip.FingerUp(f); });
    Platform().Drag(Screen({2.0f, 0.0f}), Screen({-1.0f, 0.0f}), 0.2);
    EXPECT_EQ(strip.Direction(), Interface::HorizontalScrollDirection::Right);
    Platform().Advance(2.0, kDt);
    // The finger moved the strip by 3 units, from 2 to -1, so anything beyond -3 is glide. The
    // limits of -10 and 0 leave room for it.
    EXPECT_LT(node.LocalPosition().x, -3.0f);
}

TEST_F(ElementScrollTest, AFingerWithoutSnapshotsHasRestedNothing) {
    Engine::Finger finger;
    finger.age = 0.4f;
    const Engine::Camera& camera = *Core::Game::References()->mainCamera;
    const Engine::Node& node = camera.GetNode();
    EXPECT_FLOAT_EQ(
        Interface::ScrollGesture::RestTime(finger, node, camera, Interface::ScrollGesture::Axis::Y, 0.35f),
        0.0f);
    // With snapshots: the age since the first one near the last.
    finger.snapshots = {{0.0f, {0.0f, 0.0f}}, {0.1f, {0.0f, 300.0f}}, {0.3f, {0.0f, 310.0f}}};
    EXPECT_FLOAT_EQ(
        Interface::ScrollGesture::RestTime(finger, node, camera, Interface::ScrollGesture::Axis::Y, 0.35f),
        0.3f);
}

TEST_F(ElementScrollTest, TheMapListReachesFurtherOnATallerScreenAndLessBelowANotch) {
    Platform().SetScreenSize(1080, 2400);
    Platform().Frames(1, kDt);
    const float heightOffset = Core::Game::Get<Core::Modules::CameraSettingsModule>()->HeightOffset;
    // At 75 pixels to a unit the view is 2400 / 75 = 32 units high instead of 1920 / 75 = 25.6, a
    // difference of 6.4.
    EXPECT_NEAR(heightOffset, 6.4f, 1e-4f);
    Engine::Node& content = Scene().CreateNode("MapContent");
    auto& anchor = content.AddComponent<Interface::InterfacePosition>();
    Platform().Frames(1, kDt);
    anchor.notchHeight = 0.5f;
    Engine::Node& node = Scene().CreateNode("Map", &content);
    node.AddComponent<Engine::TapBox>().SetSize({4.0f, 8.0f});
    auto& map = node.AddComponent<Interface::LocationsMapScroll>();
    // The container and the limit must be set before the next frame, because in that frame the map
    // rewrites its limit: 20 - 6.4 + 0.5 = 14.1.
    map.container = &anchor;
    map.scrollAreaLimitBottomY = 20.0f;
    Platform().Frames(1, kDt);
    EXPECT_FLOAT_EQ(map.scrollAreaLimitBottomY, 20.0f - heightOffset + 0.5f);
}

struct CityScrollTest : ElementScrollTest {
    Interface::CityScroll& MakeCity(Engine::Vector2 size) {
        Engine::Node& areaNode = Scene().CreateNode("CityArea");
        areaNode.SetPosition({100.0f, 0.0f, 0.0f});
        auto& area = areaNode.AddComponent<Engine::TapBox>();
        area.SetSize(size);
        Engine::Node& camera = Scene().CreateNode("CityCam");
        auto& city = camera.AddComponent<Interface::CityScroll>();
        city.scrollArea = &area;
        // Centring needs scrollArea to be set first. The camera then stands at x = 100, the middle
        // of the area, which the tests take as their starting point.
        city.CenterOnArea();
        return city;
    }
    static Engine::Vector3 At(const Interface::CityScroll& city) { return city.GetNode().LocalPosition(); }
};

TEST_F(CityScrollTest, CornerClampWithAnAreaLargerAndNarrowerThanTheView) {
    auto& city = MakeCity({30.0f, 40.0f});
    EXPECT_FLOAT_EQ(At(city).z, Interface::CityScroll::kCameraZ);
    EXPECT_FLOAT_EQ(At(city).x, 100.0f);
    // A drag down and to the right pans towards the upper left corner, and stops there.
    Platform().Drag(Screen({-4.0f, 4.0f}), Screen({4.0f, -4.0f}), 0.1);
    // The second drag pushes on, past the 7.8 units between the centre and the left stop, so the
    // clamp has to hold the camera.
    Platform().Drag(Screen({-4.0f, 4.0f}), Screen({4.0f, -4.0f}), 0.1);
    const float halfHeight = city.HalfCameraHeight();
    // The area spans 85 to 115 in x and -20 to 20 in y. The camera's centre stops half a view
    // short of an edge, here at 92.2, so the view does not leave the area.
    EXPECT_FLOAT_EQ(At(city).x, 85.0f + 7.2f);
    EXPECT_FLOAT_EQ(At(city).y, 20.0f - halfHeight);

    // Narrower and lower than the view: the right and top edges win.
    auto& narrow = MakeCity({10.0f, 10.0f});
    Platform().Drag(Screen({0.0f, 0.0f}), Screen({1.0f, 1.0f}), 0.1);
    // The area spans only 95 to 105, so the two stops cross: the left one would be 102.2, the
    // right one 97.8. The right one is taken, and in y the top one likewise.
    EXPECT_FLOAT_EQ(At(narrow).x, 105.0f - 7.2f);
    EXPECT_FLOAT_EQ(At(narrow).y, 5.0f - halfHeight);
}

TEST_F(CityScrollTest, NoPanWhileAScreenOrTheUnlockOverlayIsOpen) {
    auto& city = MakeCity({30.0f, 40.0f});
    auto& screen = MakeScreen("Screen");
    screen.Show();
    Platform().Frames(1, kDt);
    Platform().Drag(Screen({-4.0f, 0.0f}), Screen({-1.0f, 0.0f}), 0.1);
    EXPECT_FLOAT_EQ(At(city).x, 100.0f);
    screen.Hide();
    // Lets the closing animation finish, so that only the unlock node can hold the camera in the
    // next part.
    Platform().Advance(1.0, kDt);
    Engine::Node& unlock = Scene().CreateNode("Unlock");
    module->unlockFieldScreen = &unlock;
    Platform().Drag(Screen({-4.0f, 0.0f}), Screen({-1.0f, 0.0f}), 0.1);
    EXPECT_FLOAT_EQ(At(city).x, 100.0f);
    // The module still points at the node; its being inactive is enough to free the pan. The same
    // 3 unit drag that did nothing twice now moves the camera from 100 to 97.
    unlock.SetActive(false);
    Platform().Drag(Screen({-4.0f, 0.0f}), Screen({-1.0f, 0.0f}), 0.1);
    EXPECT_NEAR(At(city).x, 97.0f, 1e-3f);
}

}  // namespace
}  // namespace InterfaceTests
