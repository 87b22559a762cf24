/*
 * Draws the boosters screen from the boosters module, which owns the data; the screen keeps only
 * the views it spawned. Events wired in Initialize drive it. A time tick reaches
 * RefreshActiveBoost, which rewrites the header and the countdowns in place. A multiplier change
 * also runs LoadStates, and an inventory change runs LoadStates and LoadInventory, which destroy
 * their views and build them anew. Each cell gets a reference back to the screen, so a tap on an
 * offer returns through ShowShop. Initialize must come first, since without its module pointer the
 * refresh and load methods draw nothing.
 */
#include "game/interface/screens/boosters/BoostersScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/IShopScreen.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/boosters/BoosterStateView.h"
#include "game/interface/screens/boosters/BoosterView.h"
#include "game/interface/screens/boosters/InventoryBoosterView.h"
#include "game/interface/scroll/HorizontalElementScroll.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {
namespace {

using Gameplay::Boosters::Booster;
using Utils::Extensions::TimeSpanExtensions;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(active);
    }
}

// A key missing from the map leaves the current sprite in place, so a map may cover just one of
// the two states.
void SetSprite(const Engine::Ref<Engine::SpriteRenderer>& renderer,
               const std::map<bool, std::string>& sprites, bool key) {
    Engine::SpriteRenderer* live = renderer.Get();
    if (live == nullptr) {
        return;
    }
    if (auto it = sprites.find(key); it != sprites.end()) {
        live->sprite = it->second;
    }
}

// Views whose nodes are already gone come back null and are skipped; the list ends up empty either
// way, ready to be filled again.
template <class T>
void DestroyAll(std::vector<Engine::Ref<T>>& views) {
    for (const auto& view : views) {
        if (T* live = view.Get()) {
            live->GetNode().GetScene().Destroy(live->GetNode());
        }
    }
    views.clear();
}

// A spawned template's view, or null (with the node removed again) when the template made something else.
template <class T>
T* SpawnView(const Engine::Scene::NodeTemplate& nodeTemplate, Engine::Node& parent) {
    // An unset template gives null without a log line, unlike one that spawns a node lacking the
    // view.
    if (!nodeTemplate) {
        return nullptr;
    }
    Engine::Node& node = parent.GetScene().Spawn(nodeTemplate, &parent);
    if (T* view = node.GetComponent<T>()) {
        return view;
    }
    Engine::Log::Error("Boosters screen: a template made " + node.Name() + " without its view");
    parent.GetScene().Destroy(node);
    return nullptr;
}

}  // namespace

// Cells fill left to right, then downwards, with y falling by one row height per row. Cell 4 is
// column 4 % 3 = 1 and row 4 / 3 = 1, so it stands at (4.5, -6.5).
Engine::Vector3 BoostersScreen::CellPosition(int n) {
    return {static_cast<float>(n % kColumns) * kColumnWidth, static_cast<float>(n / kColumns) * -kRowHeight,
            0.0f};
}

void BoostersScreen::Initialize() {
    InterfaceScreen::Initialize();
    // Dropping the old subscriptions first keeps a second Initialize from handling each event
    // twice.
    _subscriptions.clear();
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (Engine::Node* grid = inventoryContainer.Get()) {
        _scrollCollider = grid->GetComponent<Engine::TapBox>();
    }
    if (_boostersModule == nullptr) {
        Engine::Log::Error("Boosters screen: no boosters module");
    } else {
        // A tick rebuilds nothing: the views stay and just their texts change, so the row is not
        // respawned for each countdown step.
        _subscriptions.push_back(_boostersModule->OnTimeRefresh.Subscribe([this] { RefreshActiveBoost(); }));
        _subscriptions.push_back(_boostersModule->OnMultiplierChange.Subscribe([this] {
            RefreshActiveBoost();
            LoadStates();
        }));
        // Using a booster changes its count and may change what runs, so both lists are rebuilt.
        // The handler can run inside a cell's own tap, and that cell is destroyed here.
        _subscriptions.push_back(_boostersModule->OnInventoryChange.Subscribe([this] {
            LoadStates();
            LoadInventory();
        }));
    }
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { RefreshActiveBoost(); }));
    // Neither Initialize nor Show builds the lists. They are first filled by this event or by one
    // of the module's changes, whichever comes earlier.
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] {
        LoadStates();
        LoadInventory();
    }));
    if (Buttons::ActionButton* shop = shopButton.Get()) {
        _subscriptions.push_back(shop->onTap.Subscribe([this] { ShowShop(); }));
    }
    // The row scrolls sideways under the same fingers as every list.
    Engine::Node* row = statesContainer.Get();
    // Finger events come from the app, not from the row. The callbacks hold a Ref to the scroll
    // and check it on each event, so a row destroyed earlier is simply skipped.
    Engine::App* app = Engine::App::Of(*this);
    if (row != nullptr && app != nullptr && row->GetComponent<HorizontalElementScroll>() != nullptr) {
        Engine::Ref<HorizontalElementScroll> scroll(row->GetComponent<HorizontalElementScroll>());
        _subscriptions.push_back(app->Touch().OnFingerDown.Subscribe([scroll](Engine::Finger& f) {
            if (HorizontalElementScroll* live = scroll.Get()) {
                live->FingerDown(f);
            }
        }));
        _subscriptions.push_back(app->Touch().OnFingerUpdate.Subscribe([scroll](Engine::Finger& f) {
            if (HorizontalElementScroll* live = scroll.Get()) {
                live->FingerHeld(f);
            }
        }));
        _subscriptions.push_back(app->Touch().OnFingerUp.Subscribe([scroll](Engine::Finger& f) {
            if (HorizontalElementScroll* live = scroll.Get()) {
                live->FingerUp(f);
            }
        }));
    }
}

void BoostersScreen::OnRemove() {
    // Most callbacks capture a bare this, so they have to be released before the screen goes away.
    _subscriptions.clear();
}

void BoostersScreen::Show() {
    InterfaceScreen::Show();
    RefreshActiveBoost();
}

// Handles three cases in turn: nothing runs, only the ad boost runs, or at least one booster runs.
// The backgrounds and containers are set before the split because they are needed in all three.
void BoostersScreen::RefreshActiveBoost() {
    const Core::Modules::BoostersModule* boosters = _boostersModule;
    if (boosters == nullptr) {
        return;
    }
    const bool anyActive = boosters->IsAnyGlobalBoosterActive();
    SetSprite(boostersStateContainer, boosterStatesBackgrounds, anyActive);
    SetActive(inactiveBoostIcon, !anyActive);
    SetActive(activeBoostContainer, anyActive);
    SetSprite(adBoostButton, adBoostButtonBackgrounds, boosters->IsAdBoostActive());

    Engine::TextRenderer* time = timeLeft.Get();
    Engine::TextRenderer* sum = multipliersSum.Get();
    // The sum keeps its old text here; just the time is replaced, by the translated word for
    // inactive.
    if (!anyActive) {
        if (time != nullptr) {
            time->text = Core::Game::Localization().GetTranslation("inactive");
        }
        return;
    }
    // Every multiplier reads the same in every language: "2.5x", never "2,5x".
    const std::string sumText = Engine::InvariantNumber::ToString(boosters->CurrentGlobalMultiplier()) + "x";
    // With the ad boost alone there is no current booster to take an icon or a time from, so the
    // time is the ad boost's own and the icon's node is switched off.
    if (!boosters->IsAnyBoosterActive()) {
        if (time != nullptr) {
            time->text = TimeSpanExtensions::ToGameFormat(boosters->AdBoostTimeLeft(), true);
        }
        if (sum != nullptr) {
            sum->text = sumText;
        }
        if (Engine::SpriteRenderer* icon = currentIcon.Get()) {
            icon->GetNode().SetActive(false);
        }
        return;
    }
    for (const auto& state : _states) {
        if (BoosterStateView* live = state.Get()) {
            live->RefreshTime();
        }
    }
    if (sum != nullptr) {
        sum->text = sumText;
    }
    // The icon's node is switched on again here because the ad-only case above may have switched
    // it off on an earlier refresh.
    if (const auto& current = boosters->CurrentBooster()) {
        if (Engine::SpriteRenderer* icon = currentIcon.Get()) {
            icon->GetNode().SetActive(true);
            icon->sprite = boosters->GetBoosterIcon(current->first);
        }
        if (time != nullptr) {
            time->text = TimeSpanExtensions::ToGameFormat(current->second.TimeLeft(), true);
        }
    }
}

// Rebuilds the row from nothing. The old views go before the checks, so a missing module or row
// leaves no stale entries behind.
void BoostersScreen::LoadStates() {
    DestroyAll(_states);
    Engine::Node* row = statesContainer.Get();
    if (_boostersModule == nullptr || row == nullptr) {
        return;
    }
    // Taken by value, so the sort orders this copy and leaves the module's own list as it was.
    auto entries = _boostersModule->BoosterStates()->entries;
    // The booster that ends soonest comes first; those with equal time left keep the module's
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second.TimeLeft() < b.second.TimeLeft(); });
    for (const auto& [multiplier, state] : entries) {
        if (!state.IsActive()) {
            continue;
        }
        BoosterStateView* view = SpawnView<BoosterStateView>(boosterStateTemplate, *row);
        // The same template serves every entry, so one failure ends the loop. The sizes below
        // count the views really built.
        if (view == nullptr) {
            break;
        }
        // The view is not in _states yet, so the size is its own index: 0, then 3.8, then 7.6.
        view->GetNode().SetLocalPosition({static_cast<float>(_states.size()) * kStateSpacing, 0.0f, 0.0f});
        view->SetState(multiplier, state);
        _states.emplace_back(view);
    }
    const float count = static_cast<float>(_states.size());
    // The grab area grows with the row and keeps its height: two views make it 8.25 wide. An empty
    // row gets zero width.
    if (auto* collider = row->GetComponent<Engine::TapBox>()) {
        collider->SetSize({count * kStateWidth, collider->Size().y});
        collider->SetOffset({count, 0.0f});
    }
    if (auto* scroll = row->GetComponent<HorizontalElementScroll>()) {
        // Up to two views need no scrolling, so the limit is 0. From three on it moves left by one
        // view width each: 3 gives -4.125 + 1.25 = -2.875, and 4 gives -8.25 + 1.25 = -7.
        scroll->scrollAreaLimitLeftX = _states.size() < 3 ? 0.0f : (count - 2.0f) * -kStateWidth + 1.25f;
    }
    // The last view has no neighbour to be joined to. The check matters, as back() on an empty
    // vector is undefined.
    if (!_states.empty()) {
        _states.back()->DisablePlusIcon();
    }
}

void BoostersScreen::LoadInventory() {
    if (_boostersModule == nullptr) {
        return;
    }
    // The arrow points the way until the first booster has been used. It is set before the grid
    // check, so it follows the module even without a grid.
    SetActive(tutorialArrow, !_boostersModule->UsedAnyBooster());
    DestroyAll(_inventory);
    Engine::Node* grid = inventoryContainer.Get();
    if (grid == nullptr) {
        return;
    }

    std::vector<std::pair<Booster, int>> owned;
    std::vector<Booster> notOwned;
    for (const auto& [booster, count] : _boostersModule->BoostersInventory()) {
        // The inventory also lists boosters with a count of zero; those become candidates for
        // offers.
        if (count > 0) {
            owned.emplace_back(booster, count);
        } else {
            notOwned.push_back(booster);
        }
    }
    std::stable_sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) {
        // Testing SortsBefore both ways finds the pairs it does not order. Only for those does the
        // count decide, larger first, so 5 units stand before 2.
        if (a.first.SortsBefore(b.first) || b.first.SortsBefore(a.first)) {
            return a.first.SortsBefore(b.first);
        }
        return a.second > b.second;
    });
    std::stable_sort(notOwned.begin(), notOwned.end(),
                     [](const Booster& a, const Booster& b) { return a.SortsBefore(b); });

    // Cell 0 is the ad boost's.
    int next = 1;
    for (const auto& [booster, count] : owned) {
        auto* cell = SpawnView<InventoryBoosterView>(inventoryBoosterTemplate, *grid);
        if (cell == nullptr) {
            break;
        }
        cell->GetNode().SetLocalPosition(CellPosition(next++));
        cell->screen = this;
        cell->SetBooster(booster, count);
        _inventory.emplace_back(cell);
    }
    for (const Booster& booster : notOwned) {
        // An offer is dropped when any owned booster has the same multiplier, whatever its
        // duration: holding one 2x hides every 2x offer. The tolerance of 0.01 avoids comparing
        // floats for equality.
        const bool held = std::any_of(owned.begin(), owned.end(), [&booster](const auto& entry) {
            return std::fabs(entry.first.multiplier - booster.multiplier) < 0.01f;
        });
        if (held) {
            continue;
        }
        auto* cell = SpawnView<BoosterView>(boosterTemplate, *grid);
        if (cell == nullptr) {
            break;
        }
        cell->GetNode().SetLocalPosition(CellPosition(next++));
        cell->screen = this;
        cell->SetBooster(booster, 0);
        _inventory.emplace_back(cell);
    }

    // Rounds up, and next already includes cell 0. Seven built cells leave next at 8, so (8 + 2) /
    // 3 = 3 rows; with no cells it is still 1.
    const int rows = (next + kColumns - 1) / kColumns;
    const float b = static_cast<float>(rows);
    if (auto* scroll = grid->GetComponent<VerticalElementScroll>()) {
        // Three rows give 6.5 + 3.25 + 1 = 10.75 of scrolling and two give 4.25. One row would
        // give -2.25, which the max turns into 0.
        scroll->scrollAreaLimitBottomY = std::max((b - 2.0f) * kRowHeight + kHalfRowHeight + 1.0f, 0.0f);
    }
    if (Engine::TapBox* collider = _scrollCollider.Get()) {
        // The box covers all rows and is centred on them, since the first row stands at y 0 and
        // the rest below. Three rows make it 20.5 high with its centre at -6.5; its x values stay.
        collider->SetSize({collider->Size().x, b * kRowHeight + 1.0f});
        collider->SetOffset({collider->Offset().x, (b - 1.0f) * -kHalfRowHeight});
    }
}

void BoostersScreen::ShowShop() {
    auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (IShopScreen* shop = interface != nullptr ? interface->Get<IShopScreen>() : nullptr) {
        shop->ShowShop();
        return;
    }
    // Logged once per screen, so repeated taps do not fill the log.
    if (!_reportedNoShop) {
        _reportedNoShop = true;
        Engine::Log::Warning("Boosters screen: there is no shop screen to open");
    }
}

std::vector<BoosterView*> BoostersScreen::Cells() const {
    std::vector<BoosterView*> cells;
    for (const auto& cell : _inventory) {
        if (BoosterView* live = cell.Get()) {
            cells.push_back(live);
        }
    }
    return cells;
}

std::vector<BoosterStateView*> BoostersScreen::States() const {
    std::vector<BoosterStateView*> states;
    for (const auto& state : _states) {
        if (BoosterStateView* live = state.Get()) {
            states.push_back(live);
        }
    }
    return states;
}

}  // namespace Interface
