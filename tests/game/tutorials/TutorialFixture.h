#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/Button2D.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/scene/TutorialArrowTemplate.h"
#include "game/tutorials/TutorialCore.h"
#include "platform/services/AnalyticsCall.h"

namespace TutorialTests {

using Core::Modules::TutorialStep;
using Interface::Buttons::ActionButton;
using Interface::Buttons::Button2D;
using Interface::Buttons::PurchaseButton;

// A tutorial that keeps its index in memory and counts its completions.
class TestTutorial : public Core::Modules::TutorialCore {
public:
    std::vector<TutorialStep> steps;
    int index = 0;
    int completions = 0;
    std::string section = "farm";

    const std::vector<TutorialStep>& StepsList() const override { return steps; }
    void SetStepsList(std::vector<TutorialStep> list) override { steps = std::move(list); }
    int TutorialProgressIndex() const override { return index; }
    void SetTutorialProgressIndex(int value) override { index = value; }
    std::string Section() const override { return section; }

protected:
    void OnTutorialComplete() override { ++completions; }
};

// The whole game on the headless back end with the analytics recorded, three test steps whose actions log
// their start, and buttons of the test's own on the interface's layer, drawn above everything.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr const char* kInterfaceLayer = "StageScrollIgnore";

    TutorialFixture() {
        // Until then the loading cover takes every tap.
        EXPECT_TRUE(game.RunUntilReady());
        game.Platform().Frames(2);
        tutorial.arrowTemplate = Scenes::TutorialArrowTemplate::Make({});
        tutorial.SetStepsList({Step("first"), Step("second"), Step("third")});
        game.Analytics().record.Clear();
    }
    ~TutorialFixture() override { Core::Game::SetCityActive(false); }

    Engine::Scene& Scene() { return game.App().GetScene(); }

    // A step whose action logs "<name>" and then runs then.
    TutorialStep Step(const std::string& name, std::function<void()> then = {}) {
        return TutorialStep(name, {}, [this, name, then] {
            started.push_back(name);
            if (then) {
                then();
            }
        });
    }

    // A started button of type T with a 2 x 2 collider and a 1 x 1 sprite at the given world point.
    template <class T = Button2D>
    T& MakeButton(const std::string& name, Engine::Vector3 position, const char* layer = kInterfaceLayer) {
        Engine::Node& node = Scene().CreateNode(name);
        node.SetLayer(Engine::LayerMask::NameToLayer(layer));
        node.SetPosition(position);
        node.AddComponent<Engine::TapBox>().SetSize({2.0f, 2.0f});
        auto& sprite = node.AddComponent<Engine::SpriteRenderer>("button");
        sprite.SetSortingLayerName("TopUI");
        sprite.sortingOrder = 50;
        T& button = node.AddComponent<T>();
        game.Platform().Frames(1);
        return button;
    }

    // A purchase button whose price the coins cover.
    PurchaseButton& MakeBuyButton(const std::string& name, Engine::Vector3 position) {
        Coins().SetCurrent(1000.0);
        auto& button = MakeButton<PurchaseButton>(name, position);
        button.SetPurchasePrice(10.0);
        return button;
    }

    static Core::SoftCurrency& Coins() { return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins(); }

    void Tap(const Button2D& button) { game.Platform().Tap(button.GetNode()); }

    // The tutorial events sent so far, as "name:value" of their own parameter ("step" or "fb_content_id").
    std::vector<std::string> TakeSent() {
        std::vector<std::string> sent;
        for (const Platform::AnalyticsCall& call : game.Analytics().record.Calls()) {
            if (!call.IsEvent() || call.name.find("tutorial") == std::string::npos) {
                continue;
            }
            std::string line = call.name;
            for (const char* key : {"step", "fb_content_id"}) {
                if (const auto* param = call.Find(key)) {
                    line += ":" + std::get<std::string>(param->value);
                }
            }
            sent.push_back(line);
        }
        game.Analytics().record.Clear();
        return sent;
    }

    std::vector<std::string> TakeStarted() { return std::exchange(started, {}); }

    GameTests::GameSession game{true};
    std::vector<std::string> started;
    // After the game, so that it lets go of its hooks first.
    TestTutorial tutorial;
};

}  // namespace TutorialTests
