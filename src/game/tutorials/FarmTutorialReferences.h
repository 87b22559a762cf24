#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {
class Case;
class FarmTrucksManager;
class Field;
class FieldView;
class Tractor;
class Worker;
}  // namespace Gameplay::Farm
namespace Gameplay::Managers {
class ManagersCollection;
}
namespace Interface {
class InterfaceScreen;
}
namespace Interface::Buttons {
class Button2D;
}

namespace Core::Modules {

// A manager badge the farm tutorial walks through: the badge's node, its open and booster buttons, and the
// collection it shows.
struct FarmTutorialManagerSlot {
    Engine::Ref<Engine::Node> badge;
    Engine::Ref<Interface::Buttons::Button2D> openButton;
    Engine::Ref<Interface::Buttons::Button2D> boosterButton;
    std::function<Gameplay::Managers::ManagersCollection*()> collection;
};

// The scene objects the farm tutorial points at, shows and hides, handed over by the scene before the root
// is created. Every one is weak and may be empty: a use skips an empty or dead one.
struct FarmTutorialReferences {
    Engine::Ref<Interface::Buttons::Button2D> purchaseFieldButton;
    Engine::Ref<Interface::Buttons::Button2D> firstFarmer;
    Engine::Ref<Interface::Buttons::Button2D> fieldUpgradeButton;
    Engine::Ref<Interface::Buttons::Button2D> fieldPurchaseUpgradeButton;
    Engine::Ref<Interface::Buttons::Button2D> fieldUpgradesExitButton;
    Engine::Ref<Gameplay::Farm::Case> firstCase;
    Engine::Ref<Engine::Node> firstWorker;
    // Field 0's badge, then the farm's.
    std::vector<FarmTutorialManagerSlot> managersSlots;
    Engine::Ref<Interface::Buttons::Button2D> farmUpgradeButton;
    Engine::Ref<Gameplay::Farm::FieldView> secondFarmView;
    Engine::Ref<Gameplay::Farm::FarmTrucksManager> trucksManager;
    Engine::Ref<Engine::Node> diamondsBar;
    Engine::Ref<Engine::Node> passiveIncomeBar;
    Engine::Ref<Interface::Buttons::Button2D> hireManagerButton;
    Engine::Ref<Engine::Node> enableManagerBooster;
    Engine::Ref<Engine::Node> swipeHand;
    Engine::Ref<Gameplay::Farm::Field> firstField;
    Engine::Ref<Gameplay::Farm::Worker> firstPorter;
    Engine::Ref<Interface::Buttons::Button2D> purchasePorter;
    Engine::Ref<Gameplay::Farm::Tractor> tractor;
    // The fields of the location, in order; the tutorial needs two.
    std::vector<Engine::Ref<Gameplay::Farm::Field>> fields;
    // What the first location's later steps show and point at.
    Engine::Ref<Engine::Node> bottomBar;
    Engine::Ref<Interface::Buttons::Button2D> locationsButton;
    Engine::Ref<Interface::Buttons::Button2D> farmNavigation;
    Engine::Ref<Engine::Node> openBoostersButton;
    // The objects the first location's later steps reveal (the bottom bar, the boosters button): shown at
    // once while those steps are not in the game. The bar's map button is not among them: the bar shows it
    // once the map is there and open.
    std::vector<Engine::Ref<Engine::Node>> firstLocationObjects;
    Engine::Ref<Interface::InterfaceScreen> managersScreen;
    // The collection the managers screen shows, null while it shows none.
    std::function<Gameplay::Managers::ManagersCollection*()> managersScreenCollection;
    Engine::Ref<Interface::InterfaceScreen> portersScreen;

    // Arrow places by step name, in the target's local units; a step not listed takes the default place.
    std::map<std::string, Engine::Vector3> arrowPlaces;
    // How far above its resting place the tractor starts its drop-in.
    float tractorDropHeight = 7.25f;
    float tractorDropSeconds = 2.0f;
};

}  // namespace Core::Modules
