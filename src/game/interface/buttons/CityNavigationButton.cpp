/*
 * Decides when the city may be opened and when its icon should call the player there. Setup that
 * depends on remote configuration waits until the game is ready, then follows the coin balance and
 * the removal of obstacles. Each such change works the icon out again from current state, so no
 * handler needs to know what changed.
 */
#include "game/interface/buttons/CityNavigationButton.h"

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/analytics/EventsManager.h"
#include "game/tutorials/CityTutorialModule.h"

namespace Interface::Buttons {
namespace {

Gameplay::City::CityManager* City() {
    return Core::Modules::ReferenceModule::ComponentOn<Gameplay::City::CityManager>(
        &Core::Modules::ReferenceModule::cityManager);
}

}  // namespace

int CityNavigationButton::UnlockRank() const {
    return SDK::RemoteConfig::CityUnlockRank.Value();
}

// Without an experience module the rank counts as 0, so the button stays locked for a positive
// unlock rank unless the tutorial opened the city.
bool CityNavigationButton::IsUnlocked() const {
    const auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    const int rank = experience != nullptr ? experience->Rank() : 0;
    return rank >= UnlockRank() || Core::Modules::CityTutorialModule::Unlocked();
}

void CityNavigationButton::OnCreate() {
    LockableNavigationButton::OnCreate();
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); }));
    }
    ShowInfoIcon(false);
}

void CityNavigationButton::OnGameReady() {
    if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        subscriptions.push_back(currency->Coins().OnCurrentAmountChange.Subscribe([this] { SetInfoIcon(); }));
    }
    if (auto* city = City()) {
        // Slots may have no live object or no obstacle, and those are skipped. Only obstacles
        // present at this moment are followed.
        for (const auto& slot : city->slots) {
            const Gameplay::City::ShopSlot* live = slot.Get();
            if (auto* obstacle = live != nullptr ? live->obstacle.Get() : nullptr) {
                subscriptions.push_back(obstacle->OnRemove.Subscribe([this] { SetInfoIcon(); }));
            }
        }
    }
    SetLockState();
    SetInfoIcon();
}

void CityNavigationButton::SetInfoIcon() {
    // Only the handlers of the game-ready event run before the flag is set.
    if (!SDK::RemoteConfig::IsChecked()) {
        ShowInfoIcon(false);
        return;
    }
    const auto* city = City();
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    bool obstacleLeft = false;
    if (city != nullptr) {
        for (const auto& slot : city->slots) {
            const Gameplay::City::ShopSlot* live = slot.Get();
            const auto* obstacle = live != nullptr ? live->obstacle.Get() : nullptr;
            obstacleLeft = obstacleLeft || (obstacle != nullptr && !obstacle->IsRemoved());
        }
    }
    // The null tests must stay in front of the calls that use the pointers. Having exactly the
    // price is enough: 500 coins show the icon for a price of 500.
    const bool shown = city != nullptr && currency != nullptr && IsUnlocked() &&
                       !Core::Game::IsCityActive() && obstacleLeft &&
                       currency->Coins().Current() >= city->CurrentBulldozerPrice();
    ShowInfoIcon(shown);
}

// A locked button returns before the base tap handling. Otherwise the map is closed first if
// present, then the city is opened.
void CityNavigationButton::OnTap() {
    if (!IsUnlocked()) {
        return;
    }
    NavigationButton::OnTap();
    if (auto* module = Interface()) {
        if (module->locationsMap.Get() != nullptr) {
            module->HideLocationsMap();
        }
        module->ControlCity(true);
    }
    ShowInfoIcon(false);
    SDK::EventsManager::OpenCity();
}

}  // namespace Interface::Buttons
