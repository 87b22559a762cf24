/*
 * Arrows are placed on buttons through the fixture's `tutorial`, and the tests check where they
 * sit, what draws them and when they go. An arrow becomes a child of its button, so expected
 * positions are in the button's local space and scale with it. The `Ref` that SetArrow returns
 * does not keep the arrow alive: it turns false once the arrow is destroyed, and the lifetime
 * checks rely on that. Sorting layer, node layer, camera mask and draw group are checked apart
 * from position, since each can hide a well-placed arrow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/DrawGroup.h"
#include "game/core/Game.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "game/tutorials/TutorialFixture.h"

namespace TutorialTests {
namespace {

using Core::Modules::TutorialCore;

class TutorialArrowTest : public TutorialFixture {
protected:
    // Switched off, so that they take no taps; what they would draw does not depend on it.
    Engine::Camera& MakeCamera(const char* name, std::uint32_t mask) {
        // The view is large enough to take in a button at (1, 1), which leaves the culling mask to
        // decide whether an arrow on it is visible.
        Engine::Node& node = Scene().CreateNode(name);
        node.SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = node.AddComponent<Engine::Camera>();
        camera.orthographicSize = 20.0f;
        camera.cullingMask = mask;
        node.SetActive(false);
        return camera;
    }

    // The sprite is looked up below the arrow's node and dereferenced unchecked, so the arrow must
    // be alive and have a renderer in its subtree.
    static Engine::SpriteRenderer& Sprite(const Engine::Ref<Engine::Node>& arrow) {
        return *arrow->FindInChildren<Engine::SpriteRenderer>(true);
    }
    // Compares with a tolerance, because local values worked out from world positions and scales
    // pick up rounding.
    static void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
};

TEST_F(TutorialArrowTest, ByDefaultTheTipRestsJustAboveTheButtonsSprite) {
    auto& button = MakeButton("Scaled", {5.0f, 5.0f, 0.0f}, "Default");
    // The scale makes local and world distances differ: the expected local height of 0.65 is 1.3
    // in the world, which puts the tip at y = 5 + 1.3 = 6.3. A result left in world units would
    // fail here.
    button.GetNode().SetLocalScale({2.0f, 2.0f, 1.0f});
    const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(button);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->Parent(), &button.GetNode());
    ExpectNear(arrow->LocalPosition(), {0.0f, 0.65f, 0.0f});
    ExpectNear(arrow->LocalEulerAngles(), {});
    // A world arrow keeps the content's layer, above the farm and below the interface.
    EXPECT_EQ(Sprite(arrow).SortingLayerName(), "Characters");
    // The drawn arrow sits over its tip and points down at the button.
    EXPECT_GT(Sprite(arrow).WorldBounds().min.y, 6.0f);
}

// With no sprite to measure, the tip goes 0.3 above the button's origin and a log line names the
// button.
TEST_F(TutorialArrowTest, TheSpriteMayBeBelowTheButtonAndWithoutOneTheOriginIsRaised) {
    Engine::Node& node = Scene().CreateNode("Bare");
    node.SetPosition({1.0f, 1.0f, 0.0f});
    node.AddComponent<Engine::TapBox>().SetSize({1.0f, 1.0f});
    auto& bare = node.AddComponent<Button2D>();
    ExpectNear(tutorial.SetArrow(bare)->LocalPosition(), {0.0f, 0.3f, 0.0f});
    EXPECT_TRUE(game.Platform().HasLogLine("Bare has no sprite"));

    // A sprite below it, off centre; the arrow just placed is not taken for it.
    Engine::Node& art = Scene().CreateNode("Art", &node);
    // The sprite is 2 high and centred on the button's height, so its top is at 1.0 and the tip at
    // 1.0 + 0.3 = 1.3. The x of 0.5 shows that the arrow follows the sprite's centre, not the
    // button's.
    art.SetLocalPosition({0.5f, 0.0f, 0.0f});
    art.AddComponent<Engine::SpriteRenderer>("button").size = {1.0f, 2.0f};
    ExpectNear(tutorial.SetArrow(bare)->LocalPosition(), {0.5f, 1.3f, 0.0f});
}

TEST_F(TutorialArrowTest, AGivenPlaceAndTurnAreKept) {
    auto& button = MakeButton("Button", {5.0f, 5.0f, 0.0f}, "Default");
    // A position that is passed in is used as it stands in the button's local space, with no gap
    // added, and the turn is kept in degrees.
    const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(button, Engine::Vector3{3.4f, 1.4f, 0.0f},
                                                              false, Engine::Vector3{0.0f, 0.0f, 180.0f});
    ExpectNear(arrow->LocalPosition(), {3.4f, 1.4f, 0.0f});
    ExpectNear(arrow->LocalEulerAngles(), {0.0f, 0.0f, 180.0f});
}

TEST_F(TutorialArrowTest, ScreenArrowsDrawOnTheScreensTopLayerOrTheOneGiven) {
    auto& button = MakeButton("Button", {0.0f, 0.0f, 0.0f});
    // The third argument asks for a screen arrow. An empty position or turn means the default, so
    // the two calls differ only in the sorting layer named at the end.
    EXPECT_EQ(Sprite(tutorial.SetArrow(button, std::nullopt, true)).SortingLayerName(), "GlobalEffects");
    EXPECT_EQ(Sprite(tutorial.SetArrow(button, std::nullopt, true, std::nullopt, "TopUI")).SortingLayerName(),
              "TopUI");
}

TEST_F(TutorialArrowTest, EachArrowIsDrawnByTheCameraThatDrawsItsButton) {
    const std::uint32_t interfaceMask = Engine::LayerMask::GetMask({"StageScrollIgnore"});
    const std::uint32_t cityMask = Engine::LayerMask::GetMask({"City"});
    Engine::Camera& interfaceCamera = MakeCamera("InterfaceView", interfaceMask);
    // The farm camera takes every layer that the other two leave, so the three masks never overlap
    // and each arrow has exactly one camera to draw it.
    Engine::Camera& farmCamera =
        MakeCamera("FarmView", Engine::LayerMask::kEverything & ~interfaceMask & ~cityMask);
    Engine::Camera& cityCamera = MakeCamera("CityView", cityMask);
    struct Case {
        const char* layer;
        const Engine::Camera* drawnBy;
    };
    for (const Case& c : {Case{"City", &cityCamera}, Case{"Field", &farmCamera}, Case{"Default", &farmCamera},
                          Case{"StageScrollIgnore", &interfaceCamera}}) {
        SCOPED_TRACE(c.layer);
        auto& button = MakeButton(std::string(c.layer) + "Button", {1.0f, 1.0f, 0.0f}, c.layer);
        const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(button);
        // All three cameras are asked, not just the right one, so an arrow drawn twice fails as
        // surely as one not drawn at all.
        for (const Engine::Camera* camera : {&interfaceCamera, &farmCamera, &cityCamera}) {
            EXPECT_EQ(Sprite(arrow).IsVisibleTo(*camera), camera == c.drawnBy) << camera->GetNode().Name();
        }
    }
}

TEST_F(TutorialArrowTest, AnArrowOnAScreensButtonIsDrawnWithTheScreenAboveItsContent) {
    auto* screen =
        Core::Game::Get<Core::Modules::InterfaceModule>()->Get<Interface::Screens::FieldUpgradeScreen>();
    ASSERT_NE(screen, nullptr);
    PurchaseButton& buy = *screen->upgradeButton.Get();
    const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(buy, Engine::Vector3{0.0f, 1.4f, 0.0f}, true);
    EXPECT_TRUE(arrow->IsChildOf(screen->GetNode()));
    // The nearest draw group above the arrow must be the screen's own; under a different group the
    // arrow would be sorted apart from the screen it points into.
    EXPECT_EQ(arrow->GetComponentInParent<Engine::DrawGroup>(),
              screen->GetNode().GetComponent<Engine::DrawGroup>());
    // The sprite's own node is checked, not just the arrow's root, because a camera's mask is
    // tested against the layer of the node that renders.
    EXPECT_EQ(Sprite(arrow).GetNode().Layer(), buy.GetNode().Layer());
    const Engine::Camera& mainCamera = *Core::Game::References()->mainCamera.Get();
    EXPECT_TRUE(Engine::LayerMask::Contains(mainCamera.cullingMask, Sprite(arrow).GetNode().Layer()));
    EXPECT_EQ(Sprite(arrow).SortingLayerName(), "GlobalEffects");
}

TEST_F(TutorialArrowTest, TheArrowGoesAtItsButtonsNextTapAndASecondDestroyIsHarmless) {
    auto& button = MakeButton("Button", {0.0f, -6.0f, 0.0f});
    auto& other = MakeButton("Other", {3.0f, -6.0f, 0.0f});
    const Engine::Ref<Engine::Node> arrow = tutorial.SetArrow(button);
    // A tap on a different button must leave the arrow alone; only its own button's tap removes
    // it.
    Tap(other);
    EXPECT_TRUE(arrow);
    Tap(button);
    EXPECT_FALSE(arrow);
    // The tap has already destroyed this arrow, so the call gets a dead reference and must do
    // nothing.
    TutorialCore::DestroyArrow(arrow);

    const Engine::Ref<Engine::Node> held = tutorial.SetArrow(button);
    TutorialCore::DestroyArrow(held);
    TutorialCore::DestroyArrow(held);
    EXPECT_FALSE(held);
    // The button is tapped again after its arrow was destroyed by hand. A tap hook that outlived
    // the arrow would run here against a node that is gone.
    game.Platform().Frames(2);
    Tap(button);
}

TEST_F(TutorialArrowTest, WithoutATemplateThereIsNoArrow) {
    auto& button = MakeButton("Button", {0.0f, 0.0f, 0.0f});
    // With a null template SetArrow returns an empty reference and logs the reason, so callers
    // have to test the result before using it.
    tutorial.arrowTemplate = nullptr;
    EXPECT_FALSE(tutorial.SetArrow(button));
    EXPECT_TRUE(game.Platform().HasLogLine("no arrow template"));
}

}  // namespace
}  // namespace TutorialTests
