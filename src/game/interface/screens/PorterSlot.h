#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Gameplay::Farm {
class Worker;
}
namespace Interface::Buttons {
class ActionButton;
class PurchaseButton;
}  // namespace Interface::Buttons

namespace Interface {

// One porter's place on the porters screen: locked until the porter before it is bought, then for sale
// (coins for the first, diamonds for the others), then shown as bought.
class PorterSlot : public Engine::Component {
public:
    static constexpr const char* kSecondPorterPriceKey = "second_porter_price";
    static constexpr const char* kThirdPorterPriceKey = "third_porter_price";

    Engine::Ref<Buttons::ActionButton> diamondsPurchaseButton;
    Engine::Ref<Buttons::PurchaseButton> coinsPurchaseButton;
    Engine::Ref<Engine::TextRenderer> diamondsPrice;
    Engine::Ref<Engine::Node> lockedContainer;
    Engine::Ref<Engine::Node> unlockedContainer;
    Engine::Ref<Engine::Node> purchasedContainer;

    Gameplay::Farm::Worker* SlotWorker() const { return _worker.Get(); }

    // 1 on the first location before its first prestige, else the current location's entry of the
    // porters' coin prices.
    static double CoinsPrice();
    // The porter of index 1 has its own price; every other diamond porter costs the third's.
    double DiamondsPrice() const;

    void SetWorker(Gameplay::Farm::Worker& worker);
    void SetPrice();
    void PurchaseForDiamonds();
    void PurchaseForCoins();
    void RefreshState(bool isUnlocked);

protected:
    void OnRemove() override;

private:
    // A bought porter (or a slot without one) is never paid for again.
    bool CanBuy() const;

    Engine::Ref<Gameplay::Farm::Worker> _worker;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
