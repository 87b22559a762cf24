#pragma once

#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "game/core/modules/SaveSlot.h"

namespace Core {

// A soft currency (coins or dollars): a real amount saved at once, and a displayed amount that the
// counters show and the fly-to-counter effects move toward the real one.
class SoftCurrency {
public:
    explicit SoftCurrency(std::string_view name);
    SoftCurrency(const SoftCurrency&) = delete;
    SoftCurrency& operator=(const SoftCurrency&) = delete;

    Engine::Event<> OnCurrentAmountChange;
    Engine::Event<> OnDisplayedAmountChange;

    double Current() const;
    void SetCurrent(double amount);
    double Displayed() const { return _displayed; }
    void SetDisplayed(double amount);

    // Amounts of zero or less are ignored; without instantRefresh the display waits for the effect.
    void Add(double amount, bool instantRefresh);
    // False, changing nothing, for amounts of zero or less or above the balance.
    bool Spend(double amount);
    void Reset();

    const std::string& SaveKey() const { return _saveKey; }

private:
    std::string _saveKey;
    // The balance is read on every price check of every button and screen.
    mutable Modules::SaveSlot<double> _current;
    double _displayed = 0.0;
};

}  // namespace Core
