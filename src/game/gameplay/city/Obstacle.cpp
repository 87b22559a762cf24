/*
 * Keeps a city slot blocked until coins are paid, with the cleared state saved under the slot's
 * index. A tap opens the price menu, whose purchase button spends the city's current price, saves
 * the flag and raises OnRemove. Obstacles listen to one another's OnRemove so that those still
 * standing take the new price; that wiring waits for OnGameReady, while an obstacle's own buttons
 * are wired in OnCreate.
 */
#include "game/gameplay/city/Obstacle.h"

#include <string>

#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/services/analytics/EventsManager.h"
#include "game/tutorials/CityTutorialModule.h"

namespace Gameplay::City {
namespace {

using Core::Modules::SaveModule;

CityManager* City() {
    return Core::Modules::ReferenceModule::ComponentOn<CityManager>(
        &Core::Modules::ReferenceModule::cityManager);
}

}  // namespace

int Obstacle::Index() const {
    const ShopSlot* owner = slot.Get();
    return owner != nullptr ? owner->index : 0;
}

// Slot 3 uses the key "3_obstacle_removed"; with nothing saved the answer is false, so a slot
// starts out blocked.
bool Obstacle::IsRemoved() const {
    return SaveModule::LoadValue<bool>(std::to_string(Index()) + "_obstacle_removed", false, true);
}

void Obstacle::SetRemoved(bool removed) {
    SaveModule::SaveValueAndSync<bool>(std::to_string(Index()) + "_obstacle_removed", removed, true);
}

void Obstacle::OnCreate() {
    ActionButton::OnCreate();
    if (auto* button = closeMenu.Get()) {
        _subscriptions.push_back(button->onTap.Subscribe([this] { ControlMenu(false); }));
    }
    if (auto* button = purchaseButton.Get()) {
        _subscriptions.push_back(button->onTap.Subscribe([this] { Remove(); }));
    }
}

void Obstacle::OnGameReady() {
    if (CityManager* city = City()) {
        // The list includes this obstacle too, but its own removal changes no price here, because
        // SetPrice returns once the flag is set.
        for (const auto& other : city->slots) {
            const ShopSlot* live = other.Get();
            Obstacle* obstacle = live != nullptr ? live->obstacle.Get() : nullptr;
            if (obstacle != nullptr) {
                _subscriptions.push_back(obstacle->OnRemove.Subscribe([this] { SetPrice(); }));
            }
        }
    }
    SetPrice();
}

void Obstacle::OnTap() {
    // Until the city tutorial is finished, only the obstacle on the tutorial's slot reacts; with
    // no such slot the tap is dropped.
    if (!Core::Modules::CityTutorialModule::IsFinished()) {
        const auto* tutorial = Core::Game::TryGet<Core::Modules::CityTutorialModule>();
        const ShopSlot* tutorialSlot = tutorial != nullptr ? tutorial->TutorialSlot() : nullptr;
        if (tutorialSlot == nullptr || tutorialSlot != slot.Get()) {
            return;
        }
    }
    if (IsDisabled()) {
        return;
    }
    ActionButton::OnTap();
    // This obstacle's menu is closed along with the rest, so its own opening has to come after the
    // loop.
    if (CityManager* city = City()) {
        for (const auto& other : city->slots) {
            const ShopSlot* live = other.Get();
            if (Obstacle* obstacle = live != nullptr ? live->obstacle.Get() : nullptr) {
                obstacle->ControlMenu(false);
            }
        }
    }
    ControlMenu(true);
}

void Obstacle::ControlMenu(bool shown) {
    if (Engine::Node* panel = menu.Get()) {
        panel->SetActive(shown);
    }
}

void Obstacle::SetPrice() {
    CityManager* city = City();
    Interface::Buttons::PurchaseButton* button = purchaseButton.Get();
    if (IsRemoved() || city == nullptr || button == nullptr) {
        return;
    }
    button->SetPurchasePrice(city->CurrentBulldozerPrice());
}

void Obstacle::Remove() {
    CityManager* city = City();
    if (IsRemoved() || city == nullptr) {
        return;
    }
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currency == nullptr || !currency->Coins().Spend(city->CurrentBulldozerPrice())) {
        SDK::EventsManager::NoMoneyTap(kNoMoneyButtonType);
        return;
    }
    // The flag is saved before the event goes out, since listeners such as ShopSlot::Refresh and
    // SetPrice decide by IsRemoved.
    SetRemoved(true);
    ControlMenu(false);
    OnRemove.Raise();
    SDK::EventsManager::RemovedObstacle(city->RemovedObstacles());
}

}  // namespace Gameplay::City
