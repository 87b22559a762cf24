#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"

namespace Gameplay::City {

class ShopSlot;

// What blocks a city slot until the player pays coins to clear it; a tap opens its price menu, and each
// removal costs more than the last.
class Obstacle : public Interface::Buttons::ActionButton {
public:
    static constexpr const char* kNoMoneyButtonType = "remove_obstacle";

    Engine::Ref<ShopSlot> slot;
    Engine::Ref<Engine::Node> menu;
    Engine::Ref<Interface::Buttons::ActionButton> closeMenu;
    Engine::Ref<Interface::Buttons::PurchaseButton> purchaseButton;
    Engine::Event<> OnRemove;

    bool IsRemoved() const;
    void SetRemoved(bool removed);
    Interface::Buttons::ActionButton* CloseButton() const { return closeMenu.Get(); }

    void OnTap() override;
    void ControlMenu(bool shown);
    void SetPrice();
    void Remove();
    // At game ready, once every slot exists: follows every obstacle's removal and prices itself.
    void OnGameReady();

protected:
    void OnCreate() override;

private:
    int Index() const;

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Gameplay::City
