#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/screens/UpgradeMethodSwitch.h"

namespace Core {
class SoftCurrency;
}
namespace Core::Modules {
class CurrencyModule;
class ReferenceModule;
}  // namespace Core::Modules

namespace Interface::Screens {

// The screen every upgradable element is upgraded through: how many levels the next press buys, their
// price (tinted while a discount runs), the buy button and the buy-amount switch. Concrete screens give
// the element's math, the title and their own rows.
class UpgradeScreenBase : public InterfaceScreen {
public:
    Engine::Ref<Buttons::ActionButton> exitButton;
    Engine::Ref<Buttons::PurchaseButton> upgradeButton;
    // "x{0}"; its parent is the group hidden at the maximum level.
    Engine::Ref<Engine::TextRenderer> upgradeMultiplier;
    Engine::Ref<Engine::TextRenderer> upgradePrice;
    Engine::Ref<Engine::TextRenderer> header;
    Engine::Ref<UpgradeMethodSwitch> upgradeMethodSwitch;
    // The wallet that pays: "coins" or "dollars", the currency of the screen's math.
    std::string currency = "coins";

    void Show() override;
    void Hide() override;
    void Initialize() override;

    // The element shown; null while none is chosen.
    virtual Core::Economy::UpgradableElementMath* ElementMath() const = 0;
    virtual std::string ScreenTitle() const = 0;

    int AmountOfUpgrades() const { return _amountOfUpgrades; }
    double UpgradesCost() const { return _upgradesCost; }
    bool UpgradeAttempt() const { return _upgradeAttempt; }
    bool PurchasedUpgrade() const { return _purchasedUpgrade; }

    // The buy button's action.
    void TryUpgrade();

protected:
    virtual void LoadData();
    // Runs once the press is paid, before the level rises.
    virtual void OnUpgrade(int amount);

    // The level after the press the screen shows.
    int NextLevel() const;
    void RegisterListeners();
    void ClearListeners();

    void OnRemove() override;

private:
    bool IsSwitchUnlocked();

    Core::Modules::CurrencyModule* _currencyModule = nullptr;
    Core::Modules::ReferenceModule* _referenceModule = nullptr;
    Core::SoftCurrency* _softCurrency = nullptr;
    int _amountOfUpgrades = 0;
    double _upgradesCost = 0.0;
    bool _upgradeAttempt = false;
    bool _purchasedUpgrade = false;
    // Set by the Show that opens the screen, cleared by the close that reports it, so one showing
    // reports its exit once.
    bool _exitPending = false;
    bool _warnedSwitchIndex = false;
    Engine::Subscription _walletChange;
    Engine::Subscription _gameReady;
    Engine::Subscription _visibility;
    Engine::Subscription _levelChange;
    Engine::Subscription _methodChange;
    Engine::Subscription _exitTap;
    Engine::Subscription _buyTap;
};

}  // namespace Interface::Screens
