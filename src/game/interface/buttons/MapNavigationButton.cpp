/*
 * Decides when the locations map may be opened and when the button hints that a location can be
 * bought. Creation draws the lock state at once; OnGameReady, run directly or by the event, then
 * subscribes to coin changes and draws the lock state again. Each coin change recomputes the info
 * icon, and an unlocked tap opens the map through the interface module.
 */
#include "game/interface/buttons/MapNavigationButton.h"

#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface::Buttons {

using Core::Modules::SaveModule;

int MapNavigationButton::UnlockRank() const {
    return SDK::RemoteConfig::MapUnlockRank.Value();
}

bool MapNavigationButton::IsUnlocked() const {
    // Without an experience module the rank counts as 0, and the save flags can still unlock the
    // button.
    const auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    const int rank = experience != nullptr ? experience->Rank() : 0;
    if (rank >= UnlockRank() || SaveModule::LoadGlobalValue<bool>(kMapUnlockedKey, false) ||
        SaveModule::LoadGlobalValue<bool>(kMapUnlockedV2Key, false)) {
        return true;
    }
    // The flag defaults to true, so a save without it stays locked; only a stored false unlocks.
    return !SaveModule::LoadGlobalValue<bool>(kFirstLocationsOpenKey, true);
}

void MapNavigationButton::OnCreate() {
    LockableNavigationButton::OnCreate();
    ShowInfoIcon(false);
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); }));
    }
}

void MapNavigationButton::OnGameReady() {
    if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        subscriptions.push_back(currency->Coins().OnCurrentAmountChange.Subscribe([this] { SetInfoIcon(); }));
    }
    SetLockState();
}

void MapNavigationButton::SetInfoIcon() {
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    bool affordable = false;
    if (currency != nullptr) {
        for (const auto& location : Core::Game::Locations()) {
            // A price equal to the balance is enough: 100 coins light the icon for an unpurchased
            // location at 100.
            affordable = affordable || (!location->IsPurchased() &&
                                        location->PurchasePrice() <= currency->Coins().Current());
        }
    }
    ShowInfoIcon(affordable && IsUnlocked());
}

void MapNavigationButton::OnTap() {
    if (!IsUnlocked()) {
        return;
    }
    // The base tap raises OnTapAction, so it has to come before the map is shown.
    NavigationButton::OnTap();
    if (auto* module = Interface()) {
        module->ShowLocationsMap();
        module->ControlCity(false);
    }
}

}  // namespace Interface::Buttons
