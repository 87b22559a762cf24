#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "game/core/IInitializable.h"
#include "game/core/SoftCurrency.h"

namespace Core::Modules {

// The diamonds, and the holder of the coins and dollars.
class CurrencyModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CurrencyModule";

    Engine::Event<> OnDiamondAmountChanged;
    Engine::Event<> OnDisplayedDiamondsChanged;

    void Initialize() override;

    SoftCurrency& Coins() { return *_coins; }
    SoftCurrency& Dollars() { return *_dollars; }
    // By the currency names written in data ("coins", "dollars"); null for another name.
    SoftCurrency* SoftCurrencies(std::string_view name);

    double CurrentDiamonds() const;
    void SetCurrentDiamonds(double amount);
    double DisplayedDiamonds() const { return _displayedDiamonds; }
    void SetDisplayedDiamonds(double amount);

    void AddDiamonds(const std::string& context, double amount, bool sendEvent, bool instantRefresh);
    // A spend of exactly 0 succeeds and changes nothing; a short balance returns false and, past the
    // early farm tutorial, opens the shop on its diamonds.
    bool SpendDiamonds(double amount);
    void ResetDiamonds() { SetCurrentDiamonds(0.0); }

    // The first-run grant, once the game is ready.
    void GrantInitialDiamonds();

private:
    double _displayedDiamonds = 0.0;
    std::unique_ptr<SoftCurrency> _coins;
    std::unique_ptr<SoftCurrency> _dollars;
    Engine::Subscription _gameReady;
};

}  // namespace Core::Modules
