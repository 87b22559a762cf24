#pragma once

#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/city/ICityScreens.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Gameplay::City {
class CityManager;
class ShopSlot;
}  // namespace Gameplay::City

namespace Interface::Screens {

class ShopTile;

// The grid of the city's shop kinds, opened from an empty slot: buying a tile builds that kind there.
class PurchaseShopScreen : public InterfaceScreen, public Gameplay::City::IShopPurchaseScreen {
public:
    static constexpr float kFirstTileY = 6.5f;
    static constexpr float kRowStep = 6.5f;
    static constexpr float kSecondColumnX = 5.75f;

    Engine::Scene::NodeTemplate shopTile;
    Engine::Ref<Engine::Node> tilesContainer;
    Engine::Ref<Gameplay::City::CityManager> manager;

    Gameplay::City::ShopSlot* SelectedSlot() const { return _selectedSlot.Get(); }
    void ShowForSlot(Gameplay::City::ShopSlot& slot) override;
    // Builds the kind on the selected slot, reports it and closes.
    void SetShop(const std::string& i2Key);
    const std::vector<Engine::Ref<ShopTile>>& Tiles() const { return _tiles; }

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void BuildTiles();

    Engine::Ref<Gameplay::City::ShopSlot> _selectedSlot;
    std::vector<Engine::Ref<ShopTile>> _tiles;
    bool _built = false;
    Engine::Subscription _gameReady;
};

}  // namespace Interface::Screens
