#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/GameSession.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/interface/InterfaceTestDoubles.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/scene/InterfaceScene.h"
#include "platform/services/HapticPulse.h"

namespace InterfaceTests {

// The whole game, started, with screens of the test's own added to the interface module.
class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() {
        // Started means past the loading gate: until then the loading cover takes every tap.
        EXPECT_TRUE(game.RunUntilReady());
        game.Platform().Frames(1);
        module = Core::Game::Get<Core::Modules::InterfaceModule>();
    }

    Engine::Scene& Scene() { return game.App().GetScene(); }
    Headless::HeadlessPlatform& Platform() { return game.Platform(); }
    void Advance(double seconds) { game.Platform().Advance(seconds); }

    // A closed screen, resting as the scene's screens rest, that logs its visibility changes.
    template <class T = Interface::InterfaceScreen>
    T& MakeScreen(const std::string& name) {
        Engine::Node& node = Scene().CreateNode(name);
        node.SetLayer(InterfaceLayer());
        T& screen = node.AddComponent<T>();
        node.SetLocalScale({0.0f, 0.0f, 1.0f});
        node.SetActive(false);
        module->screens.emplace_back(&screen);
        screen.Initialize();
        screen.OnVisibilityChange.Add(
            [this, name](bool visible) { events.push_back(name + (visible ? ":true" : ":false")); });
        return screen;
    }

    // A button of type T on a node with a 2 x 2 collider at the given world point.
    template <class T>
    T& MakeButton(const std::string& name, Engine::Vector3 position = {}) {
        Engine::Node& node = Scene().CreateNode(name);
        node.SetLayer(InterfaceLayer());
        node.SetPosition(position);
        node.AddComponent<Engine::TapBox>().SetSize({2.0f, 2.0f});
        return node.AddComponent<T>();
    }

    // Where the scene puts the interface: the main camera draws it and casts through it first.
    static int InterfaceLayer() { return Engine::LayerMask::NameToLayer(Scenes::InterfaceScene::kLayer); }

    static bool IsActive(const Interface::InterfaceScreen& screen) { return screen.GetNode().ActiveFlag(); }
    static float ScaleX(const Interface::InterfaceScreen& screen) { return screen.GetNode().LocalScale().x; }

    bool BackdropActive() const { return module->backdrop->GetNode().ActiveFlag(); }
    float BackdropAlpha() const {
        return module->backdrop->GetNode().GetComponent<Engine::SpriteRenderer>()->color.a;
    }
    bool OptionsActive() const { return module->optionsButton->ActiveFlag(); }

    int Clicks() { return Platform().Sounds().CountOf("button_clicked"); }
    int LightHaptics() {
        int count = 0;
        for (Platform::HapticPulse pulse : game.Haptics().Pulses()) {
            count += pulse == Platform::HapticPulse::Light ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> TakeEvents() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    // The doubles outlive the game that points at them.
    FakeAds ads;
    FakeStore store;
    FakeShopGate shopGate;
    // Past the farm tutorial: every counter and button is there.
    GameTests::GameSession game{GameTests::PastFarmTutorialSave()};
    Core::Modules::InterfaceModule* module = nullptr;
    std::vector<std::string> events;
};

}  // namespace InterfaceTests
