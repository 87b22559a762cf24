/*
 * Drives the shared tap-box scene through a real app and checks what a tap does to it. SetUp
 * builds the scene, finds the box by name and runs one frame; each test then turns the box's
 * position into screen pixels and sends a press and a release there. The results are read back
 * from the box's own components and its child label.
 */
#include "common/TestScene.h"

#include <gtest/gtest.h>

#include "common/TapToggle.h"
#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Launcher {
namespace {

struct TestSceneFixture : ::testing::Test {
    Engine::App app;
    Engine::Node* box = nullptr;

    void SetUp() override {
        app.SetScreenSize(540, 960);
        TestScene::Build(app.GetScene());
        box = app.GetScene().Find(TestScene::kTapBoxName);
        ASSERT_NE(box, nullptr);
        app.Frame(1.0 / 60.0);
    }

    // The box's centre in screen pixels from the bottom-left, as the desktop reports a mouse.
    Engine::Vector2 BoxOnScreen() {
        const auto* camera = app.GetScene().FindAll<Engine::Camera>().front();
        // Worked out from the box's current position at each call, so the tests hold no fixed
        // pixel values.
        return camera->WorldToScreenPoint(box->Position()).XY();
    }

    void Tap(Engine::Vector2 at) {
        // Press and release use the same pointer id and get a frame each, so the scene sees the
        // two phases one after the other.
        app.PushPointer({0, at, Engine::PointerPhase::Down});
        app.Frame(1.0 / 60.0);
        app.PushPointer({0, at, Engine::PointerPhase::Up});
        app.Frame(1.0 / 60.0);
    }
};

TEST_F(TestSceneFixture, TappingTheBoxTogglesItsColourAndText) {
    auto* sprite = box->GetComponent<Engine::SpriteRenderer>();
    auto* label = box->FindInChildren<Engine::TextRenderer>();
    auto* toggle = box->GetComponent<TapToggle>();
    // A copy, so it still holds the starting colour after the sprite has changed.
    const Engine::Color idle = sprite->color;
    EXPECT_EQ(label->text, "Tap me");

    Tap(BoxOnScreen());
    EXPECT_EQ(label->text, "Tapped!");
    EXPECT_NE(sprite->color, idle);
    EXPECT_EQ(box->LocalScale(), Engine::Vector3::One());

    Tap(BoxOnScreen());
    EXPECT_EQ(label->text, "Tap me");
    EXPECT_EQ(sprite->color, idle);
    EXPECT_EQ(toggle->Taps(), 2);
}

TEST_F(TestSceneFixture, ATapBesideTheBoxChangesNothing) {
    // Screen y grows upwards from the bottom, so this point is 200 pixels above the box's centre.
    Tap(BoxOnScreen() + Engine::Vector2{0.0f, 200.0f});
    EXPECT_EQ(box->GetComponent<TapToggle>()->Taps(), 0);
    EXPECT_EQ(box->FindInChildren<Engine::TextRenderer>()->text, "Tap me");
}

}  // namespace
}  // namespace Launcher
