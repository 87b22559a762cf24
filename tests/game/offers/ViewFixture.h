/*
 * Assembles a reward view in the interface layer for tests of view classes: a window with its
 * texts, an exit button and a factory for reward modules. MakeView wires these parts first, adds
 * the view to the screens of the fixture's module and initializes it last. The view goes into
 * Initialize inactive and at zero scale, so it starts out hidden.
 */
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/Widgets.h"
#include "game/offers/OfferFixture.h"
#include "game/offers/modules/RewardModule.h"
#include "game/offers/views/RewardView.h"

namespace OffersTests {

// A view of type V with a window of type W, an exit button and the module template, on the interface.
class ViewFixture : public OfferFixture {
protected:
    // V must offer the members assigned here, and W a title and a description.
    template <class V, class W>
    V& MakeView(const std::string& name) {
        Engine::Node& node = Scene().CreateNode(name);
        node.SetLayer(Engine::LayerMask::NameToLayer(Scenes::InterfaceScene::kLayer));
        auto& view = node.AddComponent<V>();
        view.position = 1.0f;
        Engine::Node& windowNode = Interface::Widgets::AddNode(node, "Window", {0.0f, 0.0f});
        auto& window = windowNode.AddComponent<W>();
        window.title = &Interface::Widgets::AddText(
            Interface::Widgets::AddNode(windowNode, "Title", {0.0f, 2.0f}), "", 0.6f,
            Interface::Widgets::kDarkText, Engine::TextAlignment::Center, 5);
        window.description = &Interface::Widgets::AddText(
            Interface::Widgets::AddNode(windowNode, "Description", {0.0f, 1.0f}), "", 0.4f,
            Interface::Widgets::kDarkText, Engine::TextAlignment::Center, 5);
        view.window = &window;
        auto& exit = Interface::Widgets::AddActionButton(node, "ExitButton", {4.0f, 5.0f}, {1.0f, 1.0f},
                                                         "button", "x", 40);
        view.exitButton = &exit;
        // Captures nothing, so it stays valid after MakeView returns. A new module takes its
        // parent's layer, or layer 0 without a parent.
        view.moduleTemplate = [](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
            Engine::Node& module = scene.CreateNode("Module", parent);
            module.SetLayer(parent != nullptr ? parent->Layer() : 0);
            module.AddComponent<Interface::ConfigurableComponents::Modules::RewardModule>();
            return module;
        };
        node.SetLocalScale({0.0f, 0.0f, 1.0f});
        node.SetActive(false);
        // This module is the one from the base fixture, not the node of the same name inside the
        // lambda.
        module->screens.emplace_back(&view);
        view.Initialize();
        return view;
    }

    static Engine::Node& ExitNode(Interface::ConfigurableComponents::Views::RewardView& view) {
        return view.exitButton->GetNode();
    }
    // Reads the sprite on the button's own node, which must carry a SpriteRenderer.
    static float ExitAlpha(Interface::ConfigurableComponents::Views::RewardView& view) {
        return ExitNode(view).GetComponent<Engine::SpriteRenderer>()->color.a;
    }
};

}  // namespace OffersTests
