#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Core::Modules {
class BoostersModule;
}  // namespace Core::Modules
namespace Interface::Buttons {
class ActionButton;
class Button2D;
}  // namespace Interface::Buttons

namespace Interface {

class BoosterStateView;
class BoosterView;
class HorizontalElementScroll;
class VerticalElementScroll;

// The boosters the player holds and the ones running: a header with the running boost, a row of the
// running boosters, and a three-column grid of owned boosters (a tap starts one) followed by offers of
// the multipliers the player lacks (a tap opens the shop). Both lists follow the module while closed too.
class BoostersScreen : public InterfaceScreen {
public:
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 6.5f;
    static constexpr float kHalfRowHeight = 3.25f;
    static constexpr float kColumnWidth = 4.5f;
    static constexpr float kStateSpacing = 3.8f;
    static constexpr float kStateWidth = 4.125f;

    // Each makes a node carrying its view.
    Engine::Scene::NodeTemplate inventoryBoosterTemplate;
    Engine::Scene::NodeTemplate boosterTemplate;
    Engine::Scene::NodeTemplate boosterStateTemplate;

    // The grid, a vertical list whose collider is its grab area, and the row, a horizontal one.
    Engine::Ref<Engine::Node> inventoryContainer;
    Engine::Ref<Engine::Node> statesContainer;
    Engine::Ref<Engine::Node> activeBoostContainer;
    Engine::Ref<Engine::Node> inactiveBoostIcon;
    Engine::Ref<Engine::TextRenderer> timeLeft;
    Engine::Ref<Engine::TextRenderer> multipliersSum;
    Engine::Ref<Engine::SpriteRenderer> currentIcon;
    Engine::Ref<Engine::SpriteRenderer> boostersStateContainer;
    // By whether any boost runs.
    std::map<bool, std::string> boosterStatesBackgrounds;
    Engine::Ref<Engine::Node> tutorialArrow;
    Engine::Ref<Buttons::ActionButton> shopButton;
    // The shortcut to the ad boost; its face by whether the ad boost runs.
    Engine::Ref<Engine::SpriteRenderer> adBoostButton;
    std::map<bool, std::string> adBoostButtonBackgrounds;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show() override;

    void RefreshActiveBoost();
    void LoadStates();
    void LoadInventory();
    // The shop on its first page, as the shop button and the offer cells open it.
    void ShowShop();

    // The built cells in cell order (from cell 1) and the running views in row order.
    std::vector<BoosterView*> Cells() const;
    std::vector<BoosterStateView*> States() const;
    // Where cell n stands in the grid.
    static Engine::Vector3 CellPosition(int n);

protected:
    void OnRemove() override;

private:
    Core::Modules::BoostersModule* _boostersModule = nullptr;
    std::vector<Engine::Ref<BoosterView>> _inventory;
    std::vector<Engine::Ref<BoosterStateView>> _states;
    Engine::Ref<Engine::TapBox> _scrollCollider;
    bool _reportedNoShop = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
