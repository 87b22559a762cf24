/*
 * Shows one workplace's managers and lets the player hire, assign, unassign and sell them.
 * SetCollection must come before Show, which otherwise finds no collection and only logs a
 * warning. The stored collection is a bare pointer, so methods reach it through CurrentCollection,
 * which yields null once it is no longer live. Changes made here go to the collection first and
 * end in LoadData, which rebuilds the tabs, rows and assigned view from it, so the screen keeps no
 * manager data of its own beyond the booster type of the open tab.
 */
#include "game/interface/screens/ManagersScreen.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ManagerListTypeSelector.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/cards/SelectableManagerView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/SellManagerScreen.h"
#include "game/interface/scroll/VerticalElementScroll.h"

namespace Interface {
namespace {

// Lets LoadData toggle an optional node without its own null check; an unset or dead reference is
// skipped.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

}  // namespace

void ManagersScreen::Initialize() {
    InterfaceScreen::Initialize();
    // The tap area is looked up once here because LoadData resizes it on each rebuild to match the
    // number of rows.
    if (VerticalElementScroll* list = listContainer.Get()) {
        _scrollCollider = list->GetNode().GetComponent<Engine::TapBox>();
    }
    if (auto* unassign = unassignButton.Get()) {
        // A press of the button counts as direct, so the list moves to the tab of the manager just
        // taken off.
        unassign->onTap.Set([this] { UnassignCurrentManager(true); });
    }
    if (auto* hire = hireButton.Get()) {
        hire->onTap.Set([this] { HireManager(); });
    }
    for (std::size_t i = 0; i < typeSelectors.size(); ++i) {
        if (auto* tab = typeSelectors[i].Get()) {
            // The index is captured by value, so each tab keeps its own number after the loop
            // ends; SelectTab turns it into a booster type at the time of the tap.
            tab->onTap.Set([this, i] { SelectTab(i); });
        }
    }
}

// Compares the stored address with the live collections and never reads through it before a match,
// so a destroyed collection gives null instead of a dangling access.
Gameplay::Managers::ManagersCollection* ManagersScreen::CurrentCollection() const {
    const auto& live = Core::Game::ManagersCollections();
    return std::find(live.begin(), live.end(), _currentCollection) != live.end() ? _currentCollection
                                                                                 : nullptr;
}

void ManagersScreen::SetCollection(Gameplay::Managers::ManagersCollection& collection,
                                   const std::string& text) {
    _currentCollection = &collection;
    if (Engine::TextRenderer* title = header.Get()) {
        title->text = text;
    }
}

void ManagersScreen::SelectTab(std::size_t index) {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    // There can be more tabs than the collection has booster types, so the index is checked
    // against the types before it is used.
    if (collection == nullptr || index >= collection->PossibleBoosters().size()) {
        return;
    }
    _currentListType = collection->PossibleBoosters()[index].first;
    LoadData();
}

void ManagersScreen::Show() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    if (collection == nullptr) {
        Engine::Log::Warning("Managers screen: no collection to show");
        return;
    }
    // The base Show has to run before LoadData, which returns at once while the screen is not
    // visible.
    InterfaceScreen::Show();
    auto list = collection->List();
    // Opens on the tab of the manager at work, or else on the first type the collection allows.
    // With neither, the type from the last visit stays.
    if (const auto* assigned = collection->AssignedManager()) {
        _currentListType = assigned->BoosterType;
    } else if (!collection->PossibleBoosters().empty()) {
        _currentListType = collection->PossibleBoosters().front().first;
    }
    LoadData();
}

void ManagersScreen::AssignManager(const Gameplay::Managers::FarmManager& manager) {
    if (Gameplay::Managers::ManagersCollection* collection = CurrentCollection()) {
        // The id is copied before the collection changes, so the call does not rest on a string
        // inside a manager that it may alter.
        const std::string id = manager.Id;
        collection->AssignManager(id);
        LoadData();
    }
}

void ManagersScreen::UnassignCurrentManager(bool direct) {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    if (collection == nullptr) {
        return;
    }
    const std::optional<Gameplay::Managers::FarmManager> unassigned = collection->UnassignManager();
    // Nobody was at work: nothing changes.
    if (!unassigned) {
        return;
    }
    // With direct set, the list switches to the freed manager's type so that its new row is in
    // view; otherwise the open tab stays as it was.
    if (direct) {
        _currentListType = unassigned->BoosterType;
    }
    LoadData();
}

void ManagersScreen::HireManager() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (collection == nullptr || currencies == nullptr) {
        return;
    }
    // The price is read once, before hiring, so the check and the payment use the same number. A
    // manager is hired only after Spend has succeeded; with 40 coins and a price of 50 the method
    // returns with nothing changed.
    const double price = collection->HirePrice();
    if (currencies->Coins().Current() < price || !currencies->Coins().Spend(price)) {
        return;
    }
    const Gameplay::Managers::FarmManager hired = collection->HireManager();
    _currentListType = hired.BoosterType;
    // If someone is already at work, the newcomer just joins the list. Otherwise it is put to work
    // at once, and AssignManager does the reload, so LoadData runs once on either path.
    if (collection->HasAssignedManager()) {
        LoadData();
    } else {
        AssignManager(hired);
    }
}

void ManagersScreen::SellManager(const Gameplay::Managers::FarmManager& manager) {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    auto* sale = module != nullptr ? module->Get<SellManagerScreen>() : nullptr;
    if (collection == nullptr || sale == nullptr) {
        return;
    }
    // Nothing is sold or reloaded here; the sale screen gets the manager and the collection and
    // takes over.
    sale->Show(manager, *collection);
}

void ManagersScreen::SetCurrentManager() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    ManagerView* view = assignedManagerView.Get();
    if (view == nullptr) {
        return;
    }
    auto list = collection != nullptr ? collection->List() : nullptr;
    const Gameplay::Managers::FarmManager* assigned =
        collection != nullptr ? collection->AssignedManager() : nullptr;
    // The view is hidden when nobody is assigned or the collection is gone. A non-null manager
    // also proves that the collection is non-null, which makes the dereference below valid.
    view->GetNode().SetActive(assigned != nullptr);
    if (assigned != nullptr) {
        view->SetManager(*assigned, *collection);
    }
}

// Rebuilds the whole screen from the collection: price, tabs, rows, scroll range, notice and
// assigned view. It does nothing while the screen is hidden, so callers may use it freely; Show
// brings the contents up to date.
void ManagersScreen::LoadData() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    if (!IsVisible() || collection == nullptr) {
        return;
    }
    VerticalElementScroll* scroll = listContainer.Get();
    if (scroll != nullptr) {
        scroll->ResetPosition();
    }
    if (auto* hire = hireButton.Get()) {
        hire->SetPurchasePrice(collection->HirePrice());
    }
    const auto& boosters = collection->PossibleBoosters();
    for (std::size_t i = 0; i < typeSelectors.size(); ++i) {
        Buttons::ManagerListTypeSelector* tab = typeSelectors[i].Get();
        if (tab == nullptr) {
            continue;
        }
        // Tabs pair with booster types by position. With two types and three tabs, the third tab
        // is hidden and its state is left alone.
        tab->GetNode().SetActive(i < boosters.size());
        if (i < boosters.size()) {
            const std::string* icon = Engine::Find(collection->BoosterIcons(), boosters[i].first);
            // A type without an icon gets an empty name, and the tab whose type matches the open
            // one is marked as selected.
            tab->SetState(icon != nullptr ? *icon : std::string(), boosters[i].first == _currentListType);
        }
    }
    // Old rows are destroyed before new ones are spawned, or both sets would overlap in the list.
    // A row that has already died reads as null and is skipped.
    for (const auto& row : _managers) {
        if (SelectableManagerView* live = row.Get()) {
            live->GetNode().GetScene().Destroy(live->GetNode());
        }
    }
    _managers.clear();
    auto list = collection->List();
    // Copies: setting up a row reads the list again.
    const std::vector<Gameplay::Managers::FarmManager> managers = *list;
    int n = 0;
    if (scroll != nullptr && managerTemplate) {
        for (const Gameplay::Managers::FarmManager& manager : managers) {
            // The assigned manager has its own view at the top, so it is left out of the rows
            // along with managers of other types.
            if (manager.IsAssigned || manager.BoosterType != _currentListType) {
                continue;
            }
            Engine::Node& node = GetNode().GetScene().Spawn(managerTemplate, &scroll->GetNode());
            // Rows go downwards from the origin: the first sits at 0, the second at -3.75 and the
            // third at -7.5.
            node.SetLocalPosition({0.0f, static_cast<float>(n) * -kRowSpacing, 0.0f});
            auto* row = node.GetComponent<SelectableManagerView>();
            if (row != nullptr) {
                row->SetManager(manager, *collection);
                _managers.emplace_back(row);
            }
            ++n;
        }
        // The limit grows by one spacing for each row after the first: three rows give 2 * 3.75 +
        // 0.45 = 7.95. No rows would give -3.3, so the maximum holds it at 0.45, the same as for
        // one row.
        scroll->scrollAreaLimitBottomY =
            std::max(static_cast<float>(n - 1) * kRowSpacing + kBottomMargin, kBottomMargin);
    }
    if (Engine::TapBox* area = _scrollCollider.Get()) {
        // The tap area covers two spacings more than the rows, so an empty list still has a height
        // of 7.5. Three rows give a height of 18.75 and an offset of -6; the width is kept.
        area->SetSize({area->Size().x, static_cast<float>(n + 2) * kRowSpacing});
        area->SetOffset({0.0f, static_cast<float>(n) * -2.0f});
    }
    // The count covers the open tab only, so the notice can show while other tabs still have
    // managers.
    SetShown(noManagersInfo, n == 0);
    if (auto* unassign = unassignButton.Get()) {
        // Every field shares one list, so a crowded list alone does not mean this workplace has anyone to
        // take off.
        unassign->GetNode().SetActive(collection->HasAssignedManager() && managers.size() > 1);
    }
    SetCurrentManager();
}

}  // namespace Interface
