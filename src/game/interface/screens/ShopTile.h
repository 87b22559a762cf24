#pragma once

#include <map>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/PurchaseButton.h"

namespace Gameplay::City {
struct ShopKind;
}

namespace Interface::Screens {

class PurchaseShopScreen;

// One shop kind on the purchase screen: its first look, its name and its build price in dollars, or its
// bought look once that kind has been built.
class ShopTile : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> shopIcon;
    Engine::Ref<Engine::SpriteRenderer> backgroundRenderer;
    Engine::Ref<Engine::TextRenderer> shopName;
    // By whether the kind is bought: the icon's tint (our sprites' material) and the background.
    std::map<bool, Engine::Color> iconMaterials;
    std::map<bool, std::string> backgrounds;
    Engine::Ref<Buttons::PurchaseButton> purchaseButton;
    Engine::Ref<PurchaseShopScreen> screen;

    void SetData(const Gameplay::City::ShopKind& shop, double price);
    void SetName();
    void SetAvailability(bool isPurchased);
    const std::string& ShopKey() const { return _key; }
    double Price() const { return _price; }

protected:
    void OnRemove() override;

private:
    void Buy();

    std::string _key;
    double _price = 0.0;
    bool _purchased = false;
    Engine::Subscription _language;
    Engine::Subscription _tap;
};

}  // namespace Interface::Screens
