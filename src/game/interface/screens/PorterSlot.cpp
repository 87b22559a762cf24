/*
 * Sells one porter, for coins or for diamonds according to its index. SetWorker ties the slot to a
 * worker, picks the button to show and subscribes to taps and location changes; the purchase
 * methods do nothing before that. Whether the porter is bought is read from the worker each time,
 * not kept here. After a purchase the containers stay as they are until RefreshState is called.
 */
#include "game/interface/screens/PorterSlot.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"

namespace Interface {
namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

}  // namespace

double PorterSlot::CoinsPrice() {
    if (Core::Modules::SaveModule::IsFirstLocationAndPrestige()) {
        return 1.0;
    }
    const std::vector<double>& prices = Core::Game::Economy().CoinsPortersPrices();
    const int location = Core::Modules::SaveModule::CurrentLocationId();
    // An empty list has to be caught before the index is worked out, since size() - 1 on an
    // unsigned zero would wrap to a huge number.
    if (prices.empty()) {
        Engine::Log::Error("Porter slot: no coin prices for porters");
        return 1.0;
    }
    // The list is checked against its default's length; a location beyond it still reads the last price.
    const auto at = std::min(static_cast<std::size_t>(std::max(location, 0)), prices.size() - 1);
    // With four prices, location 2 reads entry 2, location 6 reads the last entry, 3, and a
    // negative location reads entry 0.
    return prices[at];
}

double PorterSlot::DiamondsPrice() const {
    const Gameplay::Farm::Worker* worker = _worker.Get();
    // Without a worker the index counts as 0, which falls to the third porter's price.
    const int index = worker != nullptr ? worker->Index() : 0;
    return index == 1 ? SDK::RemoteConfig::SecondPorterPrice.Value()
                      : SDK::RemoteConfig::ThirdPorterPrice.Value();
}

void PorterSlot::SetWorker(Gameplay::Farm::Worker& worker) {
    _worker = &worker;
    // Old subscriptions go first, so setting a worker again does not leave two handlers on a
    // button and start two purchases from one tap.
    _subscriptions.clear();
    // Index 0 is sold for coins, any other for diamonds. Both buttons get handlers, but only the
    // matching one is active.
    const bool forCoins = worker.Index() == 0;
    if (Buttons::ActionButton* diamonds = diamondsPurchaseButton.Get()) {
        diamonds->GetNode().SetActive(!forCoins);
        _subscriptions.push_back(diamonds->onTap.Subscribe([this] { PurchaseForDiamonds(); }));
    }
    if (Buttons::PurchaseButton* coins = coinsPurchaseButton.Get()) {
        coins->GetNode().SetActive(forCoins);
        _subscriptions.push_back(coins->onTap.Subscribe([this] { PurchaseForCoins(); }));
    }
    if (Engine::TextRenderer* price = diamondsPrice.Get()) {
        price->text = "<sprite=0>" + Engine::InvariantNumber::ToString(DiamondsPrice());
    }
    // The coin price depends on the location, so it is set again on each change; the diamond price
    // does not and is written once above.
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { SetPrice(); }));
    SetPrice();
}

void PorterSlot::SetPrice() {
    if (Buttons::PurchaseButton* coins = coinsPurchaseButton.Get()) {
        coins->SetPurchasePrice(CoinsPrice());
    }
}

bool PorterSlot::CanBuy() const {
    const Gameplay::Farm::Worker* worker = _worker.Get();
    return worker != nullptr && !worker->IsPurchased();
}

void PorterSlot::PurchaseForDiamonds() {
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (!CanBuy() || currencies == nullptr) {
        return;
    }
    // The worker is marked as bought only if the diamonds were really spent. CanBuy has already
    // shown that the worker exists, so it is used without another check.
    if (currencies->SpendDiamonds(DiamondsPrice())) {
        _worker.Get()->Purchase();
    }
}

void PorterSlot::PurchaseForCoins() {
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (!CanBuy() || currencies == nullptr) {
        return;
    }
    // The price is worked out anew at the tap, so the current location decides the charge, not the
    // number last put on the button.
    if (currencies->Coins().Spend(CoinsPrice())) {
        _worker.Get()->Purchase();
    }
}

// Shows one of three containers. Being bought outweighs the lock: a bought porter shows as bought
// even when isUnlocked is false.
void PorterSlot::RefreshState(bool isUnlocked) {
    const Gameplay::Farm::Worker* worker = _worker.Get();
    const bool purchased = worker != nullptr && worker->IsPurchased();
    Show(lockedContainer, !isUnlocked && !purchased);
    Show(unlockedContainer, isUnlocked && !purchased);
    Show(purchasedContainer, purchased);
}

void PorterSlot::OnRemove() {
    // The handlers capture this slot, so they are dropped when it is removed.
    _subscriptions.clear();
}

}  // namespace Interface
