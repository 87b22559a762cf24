/*
 * Switches the bottom bar between three arrangements, one each for the city, the map and the farm.
 * Taps on the navigation buttons and location changes select one, and the farm arrangement is the
 * starting one. Each arrangement sets the visibility of all three buttons, so it does not depend
 * on the one before. Buttons that are not wired are skipped.
 */
#include "game/interface/hud/NavigationManager.h"

#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/tutorials/CityTutorialModule.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Interface {
namespace {

void Show(Engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

// Turns an empty reference into a null node, which Show and PlaceFarmAt both accept.
template <class T>
Engine::Node* NodeOf(const Engine::Ref<T>& button) {
    T* live = button.Get();
    return live != nullptr ? &live->GetNode() : nullptr;
}

}  // namespace

void NavigationManager::OnCreate() {
    if (auto* button = cityButton.Get()) {
        _subscriptions.push_back(button->OnTapAction.Subscribe([this] { SetCityButtons(); }));
    }
    if (auto* button = mapButton.Get()) {
        _subscriptions.push_back(button->OnTapAction.Subscribe([this] { SetMapButtons(); }));
    }
    if (auto* button = farmButton.Get()) {
        _subscriptions.push_back(button->OnTapAction.Subscribe([this] { SetFarmButtons(); }));
    }
    // A change of location brings back the farm arrangement, whichever view was chosen before.
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { SetFarmButtons(); }));
}

void NavigationManager::OnStart() {
    // Once every button has woken: a button hidden before it wakes would miss its own set-up.
    SetFarmButtons();
}

void NavigationManager::OnRemove() {
    // The handlers capture this object, so they must not outlast it.
    _subscriptions.clear();
}

bool NavigationManager::IsMapShown() const {
    const auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr && module->locationsMap.Get() != nullptr &&
           Core::Modules::FarmTutorialModule::IsMapUnlocked();
}

// Copies x alone, so the farm button keeps its own height and depth: from (2, 0.5) with the hidden
// button at x = -2 it moves to (-2, 0.5).
void NavigationManager::PlaceFarmAt(const Engine::Node* hidden) {
    Engine::Node* farm = NodeOf(farmButton);
    if (farm == nullptr || hidden == nullptr) {
        return;
    }
    Engine::Vector3 position = farm->LocalPosition();
    position.x = hidden->LocalPosition().x;
    farm->SetLocalPosition(position);
}

void NavigationManager::SetCityButtons() {
    Show(NodeOf(mapButton), IsMapShown());
    Show(NodeOf(cityButton), false);
    Show(NodeOf(farmButton), true);
    PlaceFarmAt(NodeOf(cityButton));
}

void NavigationManager::SetMapButtons() {
    Show(NodeOf(mapButton), false);
    // The city is offered only once its tutorial has unlocked it, so this arrangement may show the
    // farm button alone.
    Show(NodeOf(cityButton), Core::Modules::CityTutorialModule::IsCityUnlocked());
    Show(NodeOf(farmButton), true);
    PlaceFarmAt(NodeOf(mapButton));
}

void NavigationManager::SetFarmButtons() {
    Show(NodeOf(mapButton), IsMapShown());
    Show(NodeOf(cityButton), Core::Modules::CityTutorialModule::IsCityUnlocked());
    // The farm button is hidden here, so its place does not matter until another arrangement sets
    // it.
    Show(NodeOf(farmButton), false);
}

}  // namespace Interface
