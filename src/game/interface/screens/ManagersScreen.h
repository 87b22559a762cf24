#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Gameplay::Managers {
class FarmManager;
class ManagersCollection;
}  // namespace Gameplay::Managers
namespace Interface::Buttons {
class ActionButton;
class ManagerListTypeSelector;
class PurchaseButton;
}  // namespace Interface::Buttons

namespace Interface {

class ManagerView;
class SelectableManagerView;
class VerticalElementScroll;

// The managers of one workplace kind: the assigned one on top, one tab per booster type the collection
// allows with a row for each unassigned manager of that type, hiring for coins, assigning, unassigning and
// selling.
class ManagersScreen : public InterfaceScreen {
public:
    static constexpr float kRowSpacing = 3.75f;
    static constexpr float kBottomMargin = 0.45f;

    Engine::Ref<Engine::TextRenderer> header;
    Engine::Ref<Buttons::PurchaseButton> hireButton;
    // Makes one list row; the row carries a SelectableManagerView.
    Engine::Scene::NodeTemplate managerTemplate;
    std::vector<Engine::Ref<Buttons::ManagerListTypeSelector>> typeSelectors;
    Engine::Ref<Engine::Node> noManagersInfo;
    Engine::Ref<ManagerView> assignedManagerView;
    Engine::Ref<Buttons::ActionButton> unassignButton;
    Engine::Ref<VerticalElementScroll> listContainer;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show() override;

    // Null once the collection has died.
    Gameplay::Managers::ManagersCollection* CurrentCollection() const;
    Gameplay::Managers::ManagerBoosterType CurrentListType() const { return _currentListType; }
    const std::vector<Engine::Ref<SelectableManagerView>>& Rows() const { return _managers; }

    void SetCollection(Gameplay::Managers::ManagersCollection& collection, const std::string& text);
    void AssignManager(const Gameplay::Managers::FarmManager& manager);
    void UnassignCurrentManager(bool direct);
    void HireManager();
    void SellManager(const Gameplay::Managers::FarmManager& manager);
    void SetCurrentManager();
    void LoadData();

private:
    void SelectTab(std::size_t index);

    Gameplay::Managers::ManagersCollection* _currentCollection = nullptr;
    Gameplay::Managers::ManagerBoosterType _currentListType =
        Gameplay::Managers::ManagerBoosterType::UpgradesDiscount;
    std::vector<Engine::Ref<SelectableManagerView>> _managers;
    Engine::Ref<Engine::TapBox> _scrollCollider;
};

}  // namespace Interface
