/*
 * Fills the farm tutorial's references by looking up fields, buttons, screens and bars in the
 * scene that is already built. Nodes come from the reference module, screens from the interface
 * module and the navigation bar from a search of the scene. A lookup that finds nothing leaves its
 * reference empty or untouched and the rest goes on, so the tutorial has to cope with gaps.
 * Manager collections are handed over as functions, which look them up at the moment they are
 * called. Lists are appended to without being cleared, so a second call on the same tutorial would
 * add their entries again.
 */
#include "game/scene/FarmTutorialScene.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/tractor/Tractor.h"
#include "game/gameplay/managers/ManagerGameplayView.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/OpenFarmUpgradesButton.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/hud/NavigationManager.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "game/interface/screens/ManagersScreen.h"
#include "game/interface/screens/PorterSlot.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/scene/TutorialArrowTemplate.h"
#include "game/scene/TutorialContent.h"
#include "game/tutorials/FarmTutorialModule.h"
#include "game/tutorials/SwipeHand.h"

namespace Scenes {
namespace {

// The badge's node and buttons, when the badge is in the scene under owner.
void FindBadge(Engine::Node& owner, Core::Modules::FarmTutorialManagerSlot& slot) {
    // Without a badge the slot keeps its empty node and buttons. The callers add the slot all the
    // same, because its collection function does not depend on the badge.
    auto* badge = owner.FindInChildren<Gameplay::Managers::ManagerGameplayView>(true);
    if (badge == nullptr) {
        return;
    }
    slot.badge = &badge->GetNode();
    slot.openButton = badge->openManagersScreenButton.Get();
    slot.boosterButton = badge->activateBoosterButton.Get();
}

// Gives null both when the node is gone and when it lacks the component, so callers can assign the
// result without a check.
template <class T>
T* ComponentOf(const Engine::Ref<Engine::Node>& node) {
    Engine::Node* live = node.Get();
    return live != nullptr ? live->GetComponent<T>() : nullptr;
}

Engine::Node& MakeSwipeHand(Engine::Scene& scene, Gameplay::Farm::Field& field,
                            const TutorialContent::SwipeHand& look) {
    Engine::Node& node = scene.CreateNode("TutorialSwipeHand", &field.GetNode());
    node.SetLocalPosition({look.offset.x, look.offset.y, -0.5f});
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>(look.sprite);
    sprite.size = look.size;
    sprite.SetSortingLayerName(look.sortingLayer);
    sprite.sortingOrder = look.sortingOrder;
    auto& motion = node.AddComponent<Core::Modules::SwipeHand>();
    motion.travel = look.travel;
    motion.period = look.period;
    // The hand starts hidden and appears only once something activates its node.
    node.SetActive(false);
    return node;
}

}  // namespace

void FarmTutorialScene::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                              Core::Modules::FarmTutorialModule& tutorial,
                              const Core::Modules::ReferenceModule& references,
                              const Core::Modules::InterfaceModule& interface) {
    std::vector<std::string> errors;
    const TutorialContent content = TutorialContent::Load(contentFolder, errors);
    // Faults in the content are logged and do not stop the build, which carries on with whatever
    // Load returned.
    for (const std::string& error : errors) {
        Engine::Log::Error("Content: " + error);
    }
    tutorial.arrowTemplate = TutorialArrowTemplate::Make(content.arrow);

    Core::Modules::FarmTutorialReferences& refs = tutorial.references;
    refs.arrowPlaces = content.farm.arrowPlaces;
    refs.tractorDropHeight = content.farm.tractorDropHeight;
    refs.tractorDropSeconds = content.farm.tractorDropSeconds;
    refs.fields = references.fields;

    // Null both for an empty list and for a first entry whose field is gone. The whole block below
    // is then skipped, so no swipe hand is made either.
    Gameplay::Farm::Field* first = !references.fields.empty() ? references.fields[0].Get() : nullptr;
    if (first != nullptr) {
        refs.firstField = first;
        refs.firstCase = first->VegetableCase();
        if (auto* view = first->GetNode().GetComponent<Gameplay::Farm::FieldView>()) {
            refs.purchaseFieldButton = view->purchaseButton.Get();
        }
        refs.firstFarmer = first->GetNode().FindInChildren<Gameplay::Farm::FieldTapDetector>(true);
        refs.fieldUpgradeButton =
            first->GetNode().FindInChildren<Interface::Buttons::OpenFieldUpgradesButton>(true);
        refs.swipeHand = &MakeSwipeHand(scene, *first, content.farm.swipeHand);
        // The function below captures this reference rather than the raw pointer. Once the field
        // is destroyed, Get gives null and the function returns null instead of touching freed
        // memory.
        const Engine::Ref<Gameplay::Farm::Field> field = first;
        Core::Modules::FarmTutorialManagerSlot slot;
        slot.collection = [field]() -> Gameplay::Managers::ManagersCollection* {
            Gameplay::Farm::Field* live = field.Get();
            // ManagersCollection returns a reference and so cannot say that there is none.
            // HasManagersCollection has to be asked first, on every call, as the answer may change
            // after the build.
            return live != nullptr && live->HasManagersCollection() ? &live->ManagersCollection() : nullptr;
        };
        FindBadge(first->GetNode(), slot);
        // The field's slot goes in before the farm's. Index 0 is therefore the field only when
        // there is a first field; otherwise the farm's slot takes that place.
        refs.managersSlots.push_back(std::move(slot));
    }
    if (references.fields.size() > 1 && references.fields[1]) {
        refs.secondFarmView = references.fields[1]->GetNode().GetComponent<Gameplay::Farm::FieldView>();
    }
    if (Engine::Node* farm = references.farm.Get()) {
        refs.farmUpgradeButton = farm->FindInChildren<Interface::Buttons::OpenFarmUpgradesButton>(true);
        // This may be empty if the node has no Farm component. The slot is still added, and its
        // function then returns null.
        const Engine::Ref<Gameplay::Farm::Farm> store = farm->GetComponent<Gameplay::Farm::Farm>();
        Core::Modules::FarmTutorialManagerSlot slot;
        slot.collection = [store]() -> Gameplay::Managers::ManagersCollection* {
            Gameplay::Farm::Farm* live = store.Get();
            return live != nullptr && live->HasManagersCollection() ? &live->ManagersCollection() : nullptr;
        };
        FindBadge(*farm, slot);
        refs.managersSlots.push_back(std::move(slot));
    }
    // The reference module keeps nodes for these, while the tutorial wants their components.
    refs.trucksManager = ComponentOf<Gameplay::Farm::FarmTrucksManager>(references.farmTrucksManager);
    refs.tractor = ComponentOf<Gameplay::Farm::Tractor>(references.tractor);
    if (!references.workers.empty()) {
        refs.firstPorter = ComponentOf<Gameplay::Farm::Worker>(references.workers[0]);
    }

    if (auto* screen = interface.Get<Interface::Screens::FieldUpgradeScreen>()) {
        refs.fieldPurchaseUpgradeButton = screen->upgradeButton.Get();
        refs.fieldUpgradesExitButton = screen->exitButton.Get();
    }
    // The screen is kept even when it has no slots. Only the purchase button depends on the first
    // slot being there.
    if (auto* screen = interface.Get<Interface::PortersScreen>()) {
        refs.portersScreen = screen;
        if (!screen->slots.empty()) {
            if (auto* slot = screen->slots[0].Get()) {
                refs.purchasePorter = slot->coinsPurchaseButton.Get();
            }
        }
    }
    if (auto* screen = interface.Get<Interface::ManagersScreen>()) {
        refs.managersScreen = screen;
        refs.hireManagerButton = screen->hireButton.Get();
        const Engine::Ref<Interface::ManagersScreen> shown = screen;
        // Asks the screen on each call, so the tutorial gets the collection that is current at
        // that time and not the one from the build.
        refs.managersScreenCollection = [shown]() -> Gameplay::Managers::ManagersCollection* {
            const Interface::ManagersScreen* live = shown.Get();
            return live != nullptr ? live->CurrentCollection() : nullptr;
        };
    }
    refs.passiveIncomeBar = interface.farmPassiveIncome;
    refs.diamondsBar = interface.diamondsDisplay;

    const std::vector<Interface::NavigationManager*> bars = scene.FindAll<Interface::NavigationManager>();
    if (!bars.empty()) {
        // Only the first bar found is used, even if the scene holds more.
        Interface::NavigationManager& bar = *bars.front();
        refs.bottomBar = &bar.GetNode();
        refs.locationsButton = bar.mapButton.Get();
        refs.farmNavigation = bar.farmButton.Get();
        refs.firstLocationObjects.push_back(refs.bottomBar);
    }
    refs.openBoostersButton = interface.boostersButton;
    // The list receives only objects that were found, so whoever walks it meets no entry that was
    // empty from the start.
    if (refs.openBoostersButton) {
        refs.firstLocationObjects.push_back(refs.openBoostersButton);
    }
}

}  // namespace Scenes
