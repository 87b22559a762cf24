#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/core/economy/ShopMath.h"
#include "game/gameplay/city/Product.h"
#include "game/gameplay/city/ShopVariant.h"
#include "game/interface/buttons/ActionButton.h"

namespace Core::Economy {
class FieldMath;
}

namespace Gameplay::City {

class SlotProgressGate;

// A shop built on a city slot: one product per unlocked shelf, each sold for dollars whenever its raw
// materials are full, once a second and only while the city view is shown and the slot's timer is done.
class Shop : public Engine::Component {
public:
    static constexpr const char* kCash = "cash";
    static constexpr float kEffectSeconds = 3.0f;

    std::string i2Key;
    std::vector<Product> products;
    std::vector<ShopVariant> variants;
    std::string lockedProductIcon;
    std::vector<Engine::Ref<Interface::Buttons::ActionButton>> tapHandlers;
    Engine::Ref<Engine::Animator> animator;
    // The gate of the slot the shop stands on.
    Engine::Ref<SlotProgressGate> SlotGate;
    // The upgrade notice of the look shown.
    Engine::Ref<Engine::Node> notifier;

    // The build ordinal of a shop kind, −1 until one is built; it picks the shop's balance entry.
    static int IndexOf(const std::string& i2Key);
    int Index() const { return IndexOf(i2Key); }
    bool IsPurchased() const { return Index() >= 0; }
    // Writes only while the kind has no ordinal.
    void SetIndex(int index);

    // Null until the shop is set up, or when its ordinal has no balance entry.
    Core::Economy::ShopMath* MathParams() const { return _math.get(); }
    int Shelves() const { return _math ? _math->Shelves() : 0; }

    // The math, the products and the production, once the shop has its ordinal; rates is the city's field
    // math without a field, which outlives its shops.
    void SetUp(const Core::Economy::FieldMath& rates);
    bool IsSetUp() const { return _setUp; }

    void Refresh();
    void SetNotifier();
    // Dollars per second the products would earn with no booster, the reset second after a sale left out.
    double GetProfitPerSecond() const;
    void SetTapAction(std::function<void()> action);

    // One second of production.
    void ProductionStep();

protected:
    void OnRemove() override;

private:
    bool IsGateFinished() const;
    void PlaySaleEffect(double amount);

    std::unique_ptr<Core::Economy::ShopMath> _math;
    bool _setUp = false;
    Engine::RoutineHandle _production;
    Engine::Subscription _dollarsChange;
    Engine::Subscription _levelChange;
    std::vector<Engine::Subscription> _taps;
};

}  // namespace Gameplay::City
