/*
 * Keeps a saved balance and an on-screen balance that may differ for a while. Changes to the real
 * one pass through SetCurrent, which saves before raising its event; the display follows through
 * SetDisplayed.
 */
#include "game/core/SoftCurrency.h"

#include "game/core/modules/SaveModule.h"

namespace Core {

SoftCurrency::SoftCurrency(std::string_view name)
    : _saveKey("current_" + std::string(name)), _current(_saveKey, true) {
    SetDisplayed(Current());
}

double SoftCurrency::Current() const {
    return _current.Get(10.0);
}

void SoftCurrency::SetCurrent(double amount) {
    Modules::SaveModule::SaveGlobalValue<double>(_saveKey, amount);
    OnCurrentAmountChange.Raise();
}

void SoftCurrency::SetDisplayed(double amount) {
    _displayed = amount;
    OnDisplayedAmountChange.Raise();
}

void SoftCurrency::Add(double amount, bool instantRefresh) {
    if (amount <= 0.0) {
        return;
    }
    SetCurrent(Current() + amount);
    if (instantRefresh) {
        SetDisplayed(_displayed + amount);
    }
}

bool SoftCurrency::Spend(double amount) {
    if (amount <= 0.0 || amount > Current()) {
        return false;
    }
    SetCurrent(Current() - amount);
    // Subtracts instead of copying the balance, so an amount still pending stays pending: 150 real
    // and 100 shown become 120 and 70 after spending 30.
    SetDisplayed(_displayed - amount);
    return true;
}

void SoftCurrency::Reset() {
    SetCurrent(0.0);
    SetDisplayed(0.0);
}

}  // namespace Core
