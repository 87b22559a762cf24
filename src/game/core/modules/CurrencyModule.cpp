/*
 * Keeps the diamond balance as two numbers: the stored one, read from and written to the global
 * save on each use, and the displayed one, held in memory and free to lag behind. Each number has
 * its own setter and event, and adding or spending moves both through those setters. Coins and
 * dollars live in two SoftCurrency objects created by Initialize, so it must run before they are
 * used. The first-run grant waits for the remote configuration's game-ready event.
 */
#include "game/core/modules/CurrencyModule.h"

#include <cmath>

#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Core::Modules {

void CurrencyModule::Initialize() {
    SetDisplayedDiamonds(CurrentDiamonds());
    _coins = std::make_unique<SoftCurrency>("coins");
    _dollars = std::make_unique<SoftCurrency>("dollars");
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { GrantInitialDiamonds(); });
}

SoftCurrency* CurrencyModule::SoftCurrencies(std::string_view name) {
    if (name == "coins") {
        return _coins.get();
    }
    if (name == "dollars") {
        return _dollars.get();
    }
    return nullptr;
}

double CurrencyModule::CurrentDiamonds() const {
    return SaveModule::LoadGlobalValue<double>(
        "currency_diamonds", SaveConverter::GetGlobalValue<double>("currency_diamonds", 0.0));
}

void CurrencyModule::SetCurrentDiamonds(double amount) {
    SaveModule::SaveGlobalValue<double>("currency_diamonds", amount);
    OnDiamondAmountChanged.Raise();
}

void CurrencyModule::SetDisplayedDiamonds(double amount) {
    _displayedDiamonds = amount;
    OnDisplayedDiamondsChanged.Raise();
}

void CurrencyModule::AddDiamonds(const std::string& context, double amount, bool sendEvent,
                                 bool instantRefresh) {
    if (amount <= 0.0) {
        return;
    }
    if (sendEvent) {
        // The event carries a whole number while the balance keeps the fraction: adding 2.5
        // reports 3.
        SDK::EventsManager::EarnCurrency(context, static_cast<int>(std::lround(amount)), "HC");
    }
    // Without an instant refresh the displayed number stays behind until a caller sets it.
    if (instantRefresh) {
        SetDisplayedDiamonds(_displayedDiamonds + amount);
    }
    SetCurrentDiamonds(CurrentDiamonds() + amount);
}

bool CurrencyModule::SpendDiamonds(double amount) {
    // A price of exactly 0 (the first field's diamond price) is paid by spending nothing.
    if (amount == 0.0) {
        return true;
    }
    if (amount < 0.0 || amount > CurrentDiamonds()) {
        // The shop's diamond page opens here once the shop and the farm tutorial's gate exist.
        return false;
    }
    SetCurrentDiamonds(CurrentDiamonds() - amount);
    // Subtracting, rather than copying the stored balance, keeps a pending difference: stored 15
    // and displayed 10 become 10 and 5 after spending 5.
    SetDisplayedDiamonds(_displayedDiamonds - amount);
    return true;
}

void CurrencyModule::GrantInitialDiamonds() {
    // The second test covers a balance that comes only from the converter's fallback. A grant of 0
    // is saved too, so the key then stops a later grant.
    if (SaveModule::GlobalKeyExists("currency_diamonds") || CurrentDiamonds() > 0.0) {
        return;
    }
    const double initial = static_cast<double>(static_cast<int>(SDK::RemoteConfig::InitialDiamonds));
    SetCurrentDiamonds(initial);
    SetDisplayedDiamonds(initial);
    if (initial > 0.0) {
        if (auto* interface = Game::TryGet<InterfaceModule>()) {
            if (Engine::Node* counter = interface->diamondsDisplay.Get()) {
                counter->SetActive(true);
            }
        }
    }
}

}  // namespace Core::Modules
