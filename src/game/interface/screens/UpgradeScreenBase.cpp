/*
 * Drives the purchase of levels for one element. LoadData takes an offer from the math, keeps its
 * level count and price, and redraws the controls; wallet, level, method and visibility changes
 * all lead back to it. TryUpgrade buys through the math, which hands the paid offer to OnUpgrade.
 * Show and Hide frame one showing with flags, so that leaving without a purchase is reported once.
 */
#include "game/interface/screens/UpgradeScreenBase.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/SoftCurrency.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Interface::Screens {

using Core::Economy::UpgradeMethod;

void UpgradeScreenBase::Initialize() {
    InterfaceScreen::Initialize();
    if (Buttons::ActionButton* exit = exitButton.Get()) {
        _exitTap = exit->onTap.Subscribe([this] { Hide(); });
    }
    if (Buttons::PurchaseButton* buy = upgradeButton.Get()) {
        // The button is told its currency here, before LoadData gives it a price.
        buy->currency = currency;
        _buyTap = buy->onTap.Subscribe([this] { TryUpgrade(); });
    }
    _currencyModule = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    _referenceModule = Core::Game::References();
    _softCurrency = _currencyModule != nullptr ? _currencyModule->SoftCurrencies(currency) : nullptr;
    if (_softCurrency == nullptr) {
        // Without a wallet the screen still works, but changes of the balance no longer reload it.
        Engine::Log::Error("Upgrade screen has no currency \"" + currency + "\"");
    } else {
        _walletChange = _softCurrency->OnCurrentAmountChange.Subscribe([this] { LoadData(); });
    }
    // RegisterListeners does nothing while ElementMath() is null, so it has to run again once an
    // element is chosen.
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { RegisterListeners(); });
    // A screen that comes back from under another one (the shop opened by a short-money press) shows
    // what changed meanwhile.
    _visibility = OnVisibilityChange.Subscribe([this](bool visible) {
        if (visible) {
            LoadData();
        }
    });
}

// The callbacks capture this, so they are released when the component is removed.
void UpgradeScreenBase::OnRemove() {
    _walletChange.Reset();
    _gameReady.Reset();
    _visibility.Reset();
    _levelChange.Reset();
    _methodChange.Reset();
    _exitTap.Reset();
    _buyTap.Reset();
}

void UpgradeScreenBase::RegisterListeners() {
    Core::Economy::UpgradableElementMath* math = ElementMath();
    if (math == nullptr) {
        return;
    }
    if (UpgradeMethodSwitch* methods = upgradeMethodSwitch.Get()) {
        methods->SetMathParams(math);
    }
    // Assigning over the old subscriptions moves them to the current element, so calling this
    // again after a change of element does not leave two reloads per event.
    _levelChange = math->OnLevelChange.Subscribe([this] { LoadData(); });
    _methodChange = math->OnUpgradeMethodChange.Subscribe([this] { LoadData(); });
}

void UpgradeScreenBase::ClearListeners() {
    // With no element the method returns before the resets, so call it while the old element is
    // still the one shown.
    if (ElementMath() == nullptr) {
        return;
    }
    _levelChange.Reset();
    _methodChange.Reset();
}

// Uses the level count stored by the last LoadData: level 20 with 10 levels on offer gives 30.
// With no element the count starts from 0.
int UpgradeScreenBase::NextLevel() const {
    Core::Economy::UpgradableElementMath* math = ElementMath();
    return (math != nullptr ? math->Level() : 0) + _amountOfUpgrades;
}

void UpgradeScreenBase::Show() {
    Core::Modules::InterfaceModule* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // Read before the base Show, which may change the answer. A screen covered by another is still
    // in the stack, so showing it again continues the same showing and keeps its purchase flags.
    const bool alreadyOpen = module != nullptr ? module->IsInStack(*this) : IsVisible();
    InterfaceScreen::Show();
    if (alreadyOpen) {
        return;
    }
    _purchasedUpgrade = false;
    _upgradeAttempt = false;
    _exitPending = true;
    LoadData();
}

void UpgradeScreenBase::Hide() {
    // Taken before the base Hide so that the two values together tell whether this call made the
    // screen disappear.
    const bool wasVisible = IsVisible();
    InterfaceScreen::Hide();
    // Only the close that really closes this showing reports it: a second close during the shrink, or
    // a backdrop press aimed at a screen already closing, finds it no longer visible.
    if (!wasVisible || IsVisible() || !_exitPending) {
        return;
    }
    _exitPending = false;
    // A showing that sold at least one upgrade is not an exit without upgrade.
    if (_purchasedUpgrade) {
        return;
    }
    Core::Economy::UpgradableElementMath* math = ElementMath();
    if (math == nullptr) {
        return;
    }
    // Counts what the player could have bought at most, whatever amount the switch is set to; 0
    // when no upgrade was possible.
    const int available = math->CanUpgrade() ? math->GetUpgradeInformation(UpgradeMethod::Max).levels : 0;
    SDK::EventsManager::ExitWithoutUpgrade(math->Name(), available, _upgradeAttempt);
}

bool UpgradeScreenBase::IsSwitchUnlocked() {
    // The switch is held back only in the first location and prestige; elsewhere it is available
    // from the start.
    if (!Core::Modules::SaveModule::IsFirstLocationAndPrestige()) {
        return true;
    }
    const int index = SDK::RemoteConfig::UpgradeSwitchUnlockIndex.Value();
    const auto* fields = _referenceModule != nullptr ? &_referenceModule->fields : nullptr;
    if (fields == nullptr || index < 0 || index >= static_cast<int>(fields->size()) ||
        (*fields)[static_cast<std::size_t>(index)].Get() == nullptr) {
        // A remote index past the location's fields must not take the main spending screen down.
        if (!_warnedSwitchIndex) {
            // LoadData asks this on every reload, so the flag keeps the same warning from filling
            // the log.
            _warnedSwitchIndex = true;
            Engine::Log::Warning("upgrade_switch_unlock_index " + std::to_string(index) +
                                 " is not a field of the location; the buy-amount switch is shown");
        }
        return true;
    }
    return (*fields)[static_cast<std::size_t>(index)]->IsPurchased();
}

void UpgradeScreenBase::LoadData() {
    Core::Economy::UpgradableElementMath* math = ElementMath();
    // The subscriptions also fire while the screen is hidden. Those calls are dropped, and the
    // visibility handler reloads once it is seen again.
    if (!IsVisible() || math == nullptr) {
        return;
    }
    if (UpgradeMethodSwitch* methods = upgradeMethodSwitch.Get()) {
        methods->GetNode().SetActive(IsSwitchUnlocked());
    }
    if (Engine::TextRenderer* title = header.Get()) {
        title->text = ScreenTitle();
    }
    const Core::Economy::UpgradeOffer offer = math->GetUpgradeInformation();
    // Stored before the maxed check, so NextLevel() and the public getters follow the latest offer
    // even when the rest of the method is skipped.
    _amountOfUpgrades = offer.levels;
    _upgradesCost = offer.price;
    const bool maxed = math->IsMaxed();
    if (Engine::TextRenderer* multiplier = upgradeMultiplier.Get()) {
        if (Engine::Node* group = multiplier->GetNode().Parent()) {
            group->SetActive(!maxed);
        }
    }
    Buttons::PurchaseButton* buy = upgradeButton.Get();
    if (buy != nullptr) {
        buy->UpdateAvailability();
    }
    if (maxed) {
        if (buy != nullptr) {
            // Comes after UpdateAvailability, so the maximum level has the last word on the
            // button. The multiplier and price texts keep their old values.
            buy->Disable();
        }
        return;
    }
    if (buy != nullptr) {
        buy->Enable();
    }
    if (Engine::TextRenderer* multiplier = upgradeMultiplier.Get()) {
        multiplier->text = "x" + std::to_string(offer.levels);
    }
    if (buy != nullptr) {
        buy->SetPurchasePrice(offer.price);
    }
    if (Engine::TextRenderer* price = upgradePrice.Get()) {
        price->color = math->IsDiscountActive() ? GameColors::ActiveBooster : Engine::Color::White();
    }
}

void UpgradeScreenBase::TryUpgrade() {
    Core::Economy::UpgradableElementMath* math = ElementMath();
    // A tap that lands while the screen shrinks away, or from under another screen, buys nothing.
    if (!IsVisible() || math == nullptr) {
        return;
    }
    // Set before the purchase is tried, so a press that fails for lack of money still counts as an
    // attempt in the exit report.
    _upgradeAttempt = true;
    // The offer is taken and paid at the press itself, so a discount that began or ended since the last
    // reload neither gives levels away nor charges a stale price.
    const Core::Economy::UpgradeOffer bought =
        math->BuyUpgrade([this](const Core::Economy::UpgradeOffer& offer) { OnUpgrade(offer.levels); });
    // Zero levels means nothing was bought, and the showing can still end as an exit without
    // upgrade.
    if (bought.levels > 0) {
        _purchasedUpgrade = true;
    }
}

// Empty on purpose for screens with nothing to add; overrides run between the payment and the rise
// of the level.
void UpgradeScreenBase::OnUpgrade(int /*amount*/) {}

}  // namespace Interface::Screens
