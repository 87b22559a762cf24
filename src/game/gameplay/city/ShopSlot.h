#pragma once

#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/interface/buttons/ActionButton.h"

namespace Gameplay::City {

class Obstacle;
class Shop;
class SlotProgressGate;
struct ShopKind;

// One lot of the city: blocked by its obstacle, then empty with a build button, then holding a shop behind
// its build timer.
class ShopSlot : public Engine::Component {
public:
    static constexpr const char* kNoShop = "undefined";
    static constexpr int kSortingStep = 20;

    int index = 0;
    Engine::Ref<Interface::Buttons::ActionButton> emptySlot;
    Engine::Ref<Engine::Node> shopContainer;
    Engine::Ref<Obstacle> obstacle;
    Engine::Ref<SlotProgressGate> gating;
    std::vector<Engine::Ref<Engine::Node>> roads;
    Engine::Ref<Engine::Node> tutorialArrow;
    Engine::Ref<Shop> AssignedShop;

    std::string AssignedShopId() const;
    bool HasAssignedShop() const;
    int Index() const { return index; }
    Obstacle* GetObstacle() const { return obstacle.Get(); }
    SlotProgressGate* Gate() const { return gating.Get(); }

    void Refresh();
    // Saves the kind, spawns it, gives it the next build ordinal and starts the build timer.
    void AssignShop(const ShopKind& kind);
    // At game ready: the saved shop, the gate's resumption, the obstacle's prices.
    void OnGameReady();

    // Raises the sorting order of every renderer below node by index × kSortingStep.
    static void RaiseSorting(Engine::Node& node, int index);

protected:
    void OnCreate() override;

private:
    Shop* Spawn(const std::string& key);

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Gameplay::City
