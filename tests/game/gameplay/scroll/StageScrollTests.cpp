#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Camera.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/field/CycleSession.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/framework/InterfaceElement.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "game/interface/scroll/StageScroll.h"

namespace GameTests {
namespace {

constexpr double kDt = 1.0 / 60.0;
// The headless screen: 1080 x 1920 pixels over 14.4 x 25.6 units.
constexpr float kPixelsPerUnit = 75.0f;
// Bare ground between fields 0 and 1 while the camera is at the top.
constexpr Engine::Vector2 kGround{540.0f, 960.0f - 7.0f * kPixelsPerUnit};

struct StageScrollTest : CycleSession {
    Interface::StageScroll& Scroll() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>()->stageScroll.Get();
    }
    static float CameraY() { return Core::Game::References()->scrollCamera->GetNode().LocalPosition().y; }
    static void SetCameraY(float y) {
        Core::Game::References()->scrollCamera->GetNode().SetLocalPosition({0.0f, y, -10.0f});
    }
    Headless::HeadlessPlatform& P() { return game.Platform(); }
    // Moves the finger by `units` (screen up is positive) in equal steps, one a frame.
    Engine::Vector2 Move(Engine::Vector2 at, Engine::Vector2 units, int frames) {
        for (int i = 0; i < frames; ++i) {
            at = at + units * (kPixelsPerUnit / static_cast<float>(frames));
            P().PointerMove(0, at);
            P().Frames(1, kDt);
        }
        return at;
    }
    void Down(Engine::Vector2 at) {
        P().PointerDown(0, at);
        P().Frames(1, kDt);
    }
    void Up(Engine::Vector2 at) {
        P().PointerUp(0, at);
        P().Frames(1, kDt);
    }
    // Glides until the speed is spent and returns how far the camera moved.
    float GlideDistance() {
        const float from = CameraY();
        P().Advance(10.0, kDt);
        return CameraY() - from;
    }
};

TEST_F(StageScrollTest, FlickGlidesSpeedSquaredOverFortyInTheLastDirection) {
    SetCameraY(-20.0f);
    P().Frames(1, kDt);
    Down(kGround);
    // Upwards: the farm follows the finger up, so the camera goes down, and keeps gliding down.
    Engine::Vector2 at = Move(kGround, {0.0f, 3.0f}, 10);
    EXPECT_NEAR(CameraY(), -23.0f, 1e-3f);
    const float beforeRelease = CameraY();
    P().PointerUp(0, at);
    P().Frames(1, kDt);
    // Three units over the finger's age at the release: the down frame's 0, ten moves and the release.
    const float v = 3.0f / static_cast<float>(11 * kDt);
    float seconds = 0.0f;
    while (Scroll().CurrentSpeed() > 0.0f) {
        P().Frames(1, kDt);
        seconds += static_cast<float>(kDt);
    }
    EXPECT_NEAR(seconds + static_cast<float>(kDt), v / 20.0f, 0.02f);
    EXPECT_NEAR(beforeRelease - CameraY(), v * v / 40.0f, 0.03f * v * v / 40.0f);
    EXPECT_EQ(Scroll().Direction(), Interface::ScrollDirection::Down);
}

TEST_F(StageScrollTest, RestRuleBothWays) {
    SetCameraY(-20.0f);
    P().Frames(1, kDt);
    // A slow drag of 2 units that rests 0.1 s before the release: no glide.
    Down(kGround);
    Engine::Vector2 at = Move(kGround, {0.0f, 2.0f}, 30);
    P().Frames(6, kDt);
    Up(at);
    EXPECT_FLOAT_EQ(GlideDistance(), 0.0f);

    // A short flick of 0.3 units glides even after the same rest.
    Down(kGround);
    at = Move(kGround, {0.0f, 0.3f}, 3);
    P().Frames(6, kDt);
    Up(at);
    EXPECT_LT(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, ReversalCountsOnlyTheMovementAfterIt) {
    SetCameraY(-50.0f);
    P().Frames(1, kDt);
    Down(kGround);
    Engine::Vector2 at = Move(kGround, {0.0f, 4.0f}, 8);
    at = Move(at, {0.0f, -1.0f}, 5);
    P().PointerUp(0, at);
    P().Frames(1, kDt);
    EXPECT_EQ(Scroll().Direction(), Interface::ScrollDirection::Up);
    // One unit over the five frames since the reversal (its own frame restarted the age at 0).
    const float v = 1.0f / static_cast<float>(5 * kDt);
    EXPECT_NEAR(Scroll().CurrentSpeed(), v - 20.0f * static_cast<float>(kDt), 0.25f * v);
    EXPECT_GT(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, ReleaseOnTheFrameOfAReversalNeitherCrashesNorGlidesWrong) {
    SetCameraY(-50.0f);
    P().Frames(1, kDt);
    Down(kGround);
    Engine::Vector2 at = Move(kGround, {0.0f, 3.0f}, 6);
    at = at + Engine::Vector2{0.0f, -0.5f * kPixelsPerUnit};
    P().PointerMove(0, at);
    P().PointerUp(0, at);
    P().Frames(1, kDt);
    EXPECT_FLOAT_EQ(Scroll().CurrentSpeed(), 0.0f);

    // Released one frame after a reversal, with the finger's fresh snapshot, the flick glides on.
    Down(kGround);
    at = Move(kGround, {0.0f, 3.0f}, 6);
    at = Move(at, {0.0f, -0.5f}, 1);
    at = at + Engine::Vector2{0.0f, -0.5f * kPixelsPerUnit};
    P().PointerMove(0, at);
    P().PointerUp(0, at);
    P().Frames(1, kDt);
    EXPECT_GT(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, HarvestStrokeOverAFieldKeepsTheCamera) {
    Buy(0);
    P().Frames(1, kDt);
    const Engine::Vector2 field{540.0f + 0.9f * kPixelsPerUnit - 2.0f * kPixelsPerUnit,
                                960.0f - 2.65f * kPixelsPerUnit};
    Down(field);
    Engine::Vector2 at = Move(field, {3.0f, 0.6f}, 10);
    EXPECT_TRUE(Scroll().CollectingVegetables);
    const float held = CameraY();
    at = Move(at, {0.0f, 1.0f}, 4);
    EXPECT_FLOAT_EQ(CameraY(), held);
    Up(at);
    EXPECT_FALSE(Scroll().CollectingVegetables);
    EXPECT_FLOAT_EQ(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, ConveyorSwipeFreezesTheCamera) {
    Buy(0);
    P().Frames(1, kDt);
    // Field 0's conveyor strip, just right of its crate.
    const Engine::Vector2 belt{540.0f + (0.9f - 2.0f) * kPixelsPerUnit,
                               960.0f - (2.65f + 1.12f) * kPixelsPerUnit};
    Down(belt);
    Engine::Vector2 at = Move(belt, {1.5f, 0.2f}, 6);
    EXPECT_TRUE(Scroll().SwipingConveyor);
    const float held = CameraY();
    at = Move(at, {0.0f, 2.0f}, 4);
    Up(at);
    EXPECT_FLOAT_EQ(CameraY(), held);
    EXPECT_FLOAT_EQ(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, AfterAFieldTapTheDragWaitsUntilTheFingerLeavesTheField) {
    Buy(0);
    P().Frames(1, kDt);
    const Engine::Vector2 field{540.0f + 2.5f * kPixelsPerUnit, 960.0f - 2.65f * kPixelsPerUnit};
    P().Tap(*Core::Game::References()->fields[0]->GetNode().Find("Active/TapArea"));
    EXPECT_TRUE(Scroll().TappingOverField);
    Down(field);
    // Up within the field (1.5 units above its centre is its edge): the camera stays.
    Engine::Vector2 at = Move(field, {0.0f, 1.0f}, 5);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    // Off the field onto the ground above: the lock lifts and the camera follows.
    at = Move(at, {0.0f, 3.0f}, 5);
    EXPECT_FALSE(Scroll().TappingOverField);
    EXPECT_LT(CameraY(), 0.0f);
    Up(at);
}

TEST_F(StageScrollTest, DragsFromTheInterfaceAndUnderTheMapNeverMoveTheCamera) {
    SetCameraY(-20.0f);
    P().Frames(1, kDt);
    // The options button at the top right is on the interface.
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    const Engine::Vector2 options = P().ScreenPointOf(*module->optionsButton);
    Down(options);
    Engine::Vector2 at = Move(options, {0.0f, -4.0f}, 8);
    Up(at);
    EXPECT_FLOAT_EQ(CameraY(), -20.0f);

    // A map shown over the farm: a drag under it moves nothing.
    Engine::Node& mapNode = game.App().GetScene().CreateNode("Map");
    auto& map = mapNode.AddComponent<Interface::InterfaceElement>();
    map.startVisible = false;
    module->locationsMap = &map;
    map.Show();
    Down(kGround);
    at = Move(kGround, {0.0f, 3.0f}, 6);
    Up(at);
    EXPECT_FLOAT_EQ(CameraY(), -20.0f);
    map.Hide();
}

TEST_F(StageScrollTest, AHarvestStrokeReleasedUnderTheMapOrTheLockDoesNotFreezeTheNextGesture) {
    Buy(0);
    P().Frames(1, kDt);
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    Engine::Node& mapNode = game.App().GetScene().CreateNode("Map");
    auto& map = mapNode.AddComponent<Interface::InterfaceElement>();
    map.startVisible = false;
    module->locationsMap = &map;
    // Field 0 at the top of the view: the camera back at the top for the stroke.
    for (const bool underMap : {true, false}) {
        SetCameraY(0.0f);
        P().Frames(1, kDt);
        const Engine::Vector2 field{540.0f - 1.1f * kPixelsPerUnit, 960.0f - 2.65f * kPixelsPerUnit};
        ASSERT_FALSE(module->IsAnyScreenOpened());
        Down(field);
        Engine::Vector2 at = Move(field, {3.0f, 0.0f}, 6);
        ASSERT_TRUE(Scroll().CollectingVegetables) << underMap;
        if (underMap) {
            map.Show();
        } else {
            Scroll().ScrollLock = true;
        }
        Up(at);
        map.Hide();
        Scroll().ScrollLock = false;
        EXPECT_FALSE(Scroll().CollectingVegetables);

        Down(kGround);
        at = Move(kGround, {0.0f, 2.0f}, 30);
        P().Frames(6, kDt);
        Up(at);
        EXPECT_NEAR(CameraY(), -2.0f, 1e-3f) << underMap;
        SetCameraY(0.0f);
        P().Frames(1, kDt);
    }
}

TEST_F(StageScrollTest, ClosedGateKeepsTheCamera) {
    Scroll().isUnlocked = [] { return false; };
    Down(kGround);
    Engine::Vector2 at = Move(kGround, {0.0f, 3.0f}, 5);
    Up(at);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    EXPECT_FLOAT_EQ(GlideDistance(), 0.0f);
}

TEST_F(StageScrollTest, BottomLimitFollowsTheAspectAndPullsBackADragPastIt) {
    struct Case {
        int width;
        int height;
        float bottom;
    };
    for (const Case c : {Case{450, 1000, -97.5f}, Case{600, 1000, -102.5f}, Case{700, 1000, -108.0f}}) {
        P().SetScreenSize(c.width, c.height);
        P().Frames(1, kDt);
        EXPECT_FLOAT_EQ(Scroll().scrollAreaBottomY, c.bottom) << c.width;
        EXPECT_FLOAT_EQ(Scroll().scrollAreaTopY, 0.0f);
    }
    SetCameraY(-130.0f);
    P().Frames(1, kDt);
    EXPECT_FLOAT_EQ(CameraY(), -108.0f);
    SetCameraY(4.0f);
    P().Frames(1, kDt);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(StageScrollTest, RealDragsReachTheLastFieldAndItsButtons) {
    const Engine::Vector2 low{540.0f, 200.0f};
    for (int i = 0; i < 8 && CameraY() > Scroll().scrollAreaBottomY + 0.01f; ++i) {
        P().Drag(low, {540.0f, 1700.0f}, 0.5);
        P().Advance(1.5, kDt);
    }
    EXPECT_FLOAT_EQ(CameraY(), Scroll().scrollAreaBottomY);
    for (int number = 0; number < 12; ++number) {
        Buy(number);
    }
    // The experience of the purchases completes a rank, whose view opens over the farm; the player closes
    // it with its exit button.
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    P().Frames(1, kDt);
    PassRevealAndRankUp(P());
    module->CloseAllScreens();
    P().Advance(1.0, kDt);
    ASSERT_FALSE(module->IsAnyScreenOpened());
    // The last field's upgrade button, found under the finger through the scroll camera.
    auto* button = At(11).GetNode().FindInChildren<Interface::Buttons::OpenFieldUpgradesButton>();
    ASSERT_NE(button, nullptr);
    const Engine::Vector2 point = P().ScreenPointOf(button->GetNode());
    EXPECT_GT(point.y, 0.0f);
    EXPECT_LT(point.y, 1920.0f);
    P().Tap(button->GetNode());
    P().Frames(30, kDt);
    auto* screen = module->Get<Interface::Screens::FieldUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsVisible());
}

}  // namespace
}  // namespace GameTests
