#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/SoftCurrency.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface::Buttons {

// A button with a coin or dollar price: the affordable look follows the real balance, a short balance
// gives the no-money reaction instead of the tap reaction, and the owner is told either way and checks
// the balance again before it spends.
class PurchaseButton : public Button2D {
public:
    static constexpr const char* kNoMoneyTweenId = "noMoneyButton";
    static constexpr float kShakeOffset = 0.4f;

    // Shown while the price is affordable.
    Engine::Ref<Engine::Node> iconInfo;
    // Shown while the price is short, the button is locked, or it is disabled.
    Engine::Ref<Engine::Node> insufficientFundsBackground;
    Engine::Ref<Engine::TextRenderer> upgradePriceText;
    // Without a label, labels are never set and Enable and Disable do nothing.
    Engine::Ref<Engine::TextRenderer> buttonName;
    bool purchaseOnly = false;
    bool disableShopRedirect = false;
    bool customKey = false;
    std::string i2Key;
    // "coins" or "dollars".
    std::string currency = "coins";

    Engine::Event<> onTap;

    double PurchasePrice() const { return _purchasePrice; }
    void SetPurchasePrice(double price);
    // The short look, and taps ignored.
    bool ShowLocked() const { return _showLocked; }
    void SetShowLocked(bool locked);
    bool IsDisabled() const { return _isDisabled; }

    void Enable();
    // At the maximum: "max" label, no price, taps ignored.
    void Disable();
    void UpdateAvailability();
    void SetButtonName();

    void OnTap() override;
    virtual void OnNoMoneyTap();

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    Core::SoftCurrency* SoftCurrency();
    bool CanAfford();

    double _purchasePrice = 0.0;
    bool _showLocked = false;
    bool _isDisabled = false;
    Core::SoftCurrency* _softCurrency = nullptr;
    // The price text as last formatted, and the price it was formatted from.
    std::string _priceText;
    std::uint64_t _priceTextBits = 0;
    bool _priceTextFormatted = false;
    Engine::TweenHandle _shake;
    Engine::Subscription _amountChange;
    Engine::Subscription _locationChange;
    Engine::Subscription _languageChange;
};

}  // namespace Interface::Buttons
