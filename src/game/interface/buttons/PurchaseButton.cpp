/*
 * Shows a price and keeps the button's look in step with the balance of one soft currency.
 * Balance, price and lock changes all meet in UpdateAvailability, which redraws the price text
 * and, unless the button is disabled, the affordable or short look. A tap tests the balance anew
 * and takes the normal or the no-money reaction before onTap is raised. Nothing is spent here;
 * that is left to the listener.
 */
#include "game/interface/buttons/PurchaseButton.h"

#include <bit>
#include <cstdint>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/buttons/TapFeedback.h"
#include "game/interface/framework/IShopScreen.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/utils/CalcUtils.h"

namespace Interface::Buttons {
namespace {

// Only ASCII letters change: the other scripts the game speaks have no case, and bytes of multi-byte
// characters must stay as they are.
std::string UpperTranslation(std::string_view key) {
    std::string text = Core::Game::Localization().GetTranslation(key);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            // Shifts the letter by the distance between the two ranges: 'b' is one past 'a' and
            // becomes 'B', one past 'A'.
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(active);
    }
}

}  // namespace

void PurchaseButton::OnStart() {
    Button2D::OnStart();
    if (Core::SoftCurrency* soft = SoftCurrency()) {
        _amountChange = soft->OnCurrentAmountChange.Subscribe([this] { UpdateAvailability(); });
    }
    // Enable clears the disabled state on each location change, so an owner whose item is at its
    // maximum there has to call Disable again afterwards.
    _locationChange = Core::Game::OnLocationChange.Subscribe([this] { Enable(); });
    _languageChange = Core::Game::OnLanguageChange.Subscribe([this] { SetButtonName(); });
    SetButtonName();
    UpdateAvailability();
}

void PurchaseButton::OnRemove() {
    // The handlers capture this button, so they must not outlive it.
    _amountChange.Reset();
    _locationChange.Reset();
    _languageChange.Reset();
}

Core::SoftCurrency* PurchaseButton::SoftCurrency() {
    // Owners may price the button before it starts.
    if (_softCurrency == nullptr) {
        if (auto* module = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
            _softCurrency = module->SoftCurrencies(currency);
        }
        if (_softCurrency == nullptr) {
            Engine::Log::Error("Purchase button has no currency \"" + currency + "\"");
        }
    }
    return _softCurrency;
}

bool PurchaseButton::CanAfford() {
    Core::SoftCurrency* soft = SoftCurrency();
    // A balance equal to the price is enough: 50 buys at 50. A missing currency makes every price
    // unaffordable.
    return soft != nullptr && _purchasePrice <= soft->Current();
}

void PurchaseButton::SetPurchasePrice(double price) {
    _purchasePrice = price;
    UpdateAvailability();
}

void PurchaseButton::SetShowLocked(bool locked) {
    _showLocked = locked;
    UpdateAvailability();
}

void PurchaseButton::UpdateAvailability() {
    if (Engine::TextRenderer* price = upgradePriceText.Get()) {
        // Every balance change lands here while the price mostly stays: the text is formatted again only
        // when the price itself moved (compared bit for bit, so -0 and NaN format as they always did).
        const auto bits = std::bit_cast<std::uint64_t>(_purchasePrice);
        // The flag is needed for the first run: a price of 0.0 has all bits zero, just like the
        // initial _priceTextBits, so without it a free price would never be formatted.
        if (!_priceTextFormatted || bits != _priceTextBits) {
            _priceText = "<sprite=0>" + Utils::CalcUtils::FormatNumber(_purchasePrice, false);
            _priceTextBits = bits;
            _priceTextFormatted = true;
        }
        // The label is compared as well, so an unchanged text is not assigned again, while one
        // altered elsewhere is put right.
        if (price->text != _priceText) {
            price->text = _priceText;
        }
    }
    // The price text above is refreshed even while disabled, but the backgrounds stay as Disable
    // left them.
    if (_isDisabled) {
        return;
    }
    // A locked button looks short whatever the balance. With a price of 50 and a balance of 80 it
    // shows the info icon unlocked and the insufficient background locked.
    const bool affordable = CanAfford() && !_showLocked;
    SetActive(insufficientFundsBackground, !affordable);
    SetActive(iconInfo, affordable);
}

void PurchaseButton::SetButtonName() {
    Engine::TextRenderer* label = buttonName.Get();
    if (label == nullptr) {
        return;
    }
    // customKey wins over purchaseOnly; with neither set the label is "upgrade".
    label->text = UpperTranslation(customKey ? std::string_view(i2Key) : purchaseOnly ? "buy" : "upgrade");
}

void PurchaseButton::Enable() {
    if (buttonName.Get() == nullptr) {
        return;
    }
    SetButtonName();
    if (Engine::TextRenderer* price = upgradePriceText.Get()) {
        price->GetNode().SetActive(true);
    }
    // Has to be cleared before UpdateAvailability, which would otherwise return before it touches
    // the backgrounds.
    _isDisabled = false;
    // An owner that priced the button while it was disabled would otherwise see the old look until the
    // balance next changes.
    UpdateAvailability();
}

void PurchaseButton::Disable() {
    Engine::TextRenderer* label = buttonName.Get();
    if (label == nullptr) {
        return;
    }
    SetActive(insufficientFundsBackground, true);
    SetActive(iconInfo, false);
    if (Engine::TextRenderer* price = upgradePriceText.Get()) {
        price->GetNode().SetActive(false);
    }
    label->text = UpperTranslation("max");
    // From here on UpdateAvailability leaves the backgrounds alone, so a balance change cannot
    // undo the look set above. Enable is what clears the flag.
    _isDisabled = true;
}

void PurchaseButton::OnTap() {
    // Neither reaction runs and onTap is not raised, so the owner does not hear of such a tap.
    if (_isDisabled || _showLocked) {
        return;
    }
    // Tested at the tap against the current balance, not read from the look last drawn.
    if (CanAfford()) {
        Button2D::OnTap();
    } else {
        OnNoMoneyTap();
    }
    // Raised after the reaction, so the choice above rests on the balance before the owner spends
    // any of it.
    onTap.Raise();
}

void PurchaseButton::OnNoMoneyTap() {
    if (!disableVibration) {
        TapFeedback::RunLightHaptic();
    }
    // Ends the rest of the reaction, the shop redirect as well as the shake; only the haptic above
    // is independent of it.
    if (disableTapAnimation) {
        return;
    }
    if (!disableShopRedirect) {
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        IShopScreen* shop = module != nullptr ? module->Get<IShopScreen>() : nullptr;
        if (shop != nullptr) {
            const IShopGate* gate = module->services.shopGate;
            // Without a gate the shop stays closed, since nothing can tell whether it is unlocked.
            // The shake below follows in each of these cases.
            if (gate == nullptr) {
                Engine::Log::Error("The shop's tutorial gate is not in the scene");
            } else if (gate->IsShopUnlocked()) {
                shop->ShowInstantCash();
            }
        }
    }
    // Only this button's shake: killing every shake by id would strand other buttons off their place.
    if (_shake) {
        _shake->Kill();
        _shake.reset();
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    // The rest position is used, not the current one: a tap in the middle of a shake would
    // otherwise take a shifted place as the centre and let the button drift.
    const float x = originalLocalPos.x;
    auto shake = tweens.Sequence();
    // Left, right and back to the centre in 0.2 seconds. With x at 2 the button goes to 1.6, 2.4
    // and 2; the middle move covers twice the distance in twice the time, so the average speed is
    // the same throughout.
    shake->Append(tweens.MoveLocalX(GetNode(), x - kShakeOffset, 0.05f))
        .Append(tweens.MoveLocalX(GetNode(), x + kShakeOffset, 0.1f))
        .Append(tweens.MoveLocalX(GetNode(), x, 0.05f));
    shake->SetId(kNoMoneyTweenId);
    // Kept so that the next short tap can stop this shake before it starts its own.
    _shake = shake;
}

}  // namespace Interface::Buttons
