/*
 * Builds a two-column grid of shop tiles, one for each available building that has a price, and
 * puts the chosen kind on the slot the screen was opened for. The tiles are built once, as soon as
 * the game is ready. ShowForSlot remembers the slot before opening, and SetShop later uses it to
 * assign the shop, so a slot must be selected before a purchase can build anything.
 */
#include "game/interface/screens/PurchaseShopScreen.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/interface/screens/ShopTile.h"
#include "game/services/analytics/EventsManager.h"

namespace Interface::Screens {

void PurchaseShopScreen::OnCreate() {
    InterfaceScreen::OnCreate();
    // The ready event may already have passed when the screen is created, so waiting for it then
    // could leave the grid empty.
    if (SDK::RemoteConfig::IsGameReady()) {
        BuildTiles();
    } else {
        _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { BuildTiles(); });
    }
}

void PurchaseShopScreen::OnRemove() {
    _gameReady.Reset();
    InterfaceScreen::OnRemove();
}

void PurchaseShopScreen::BuildTiles() {
    if (_built) {
        return;
    }
    // Set before the checks below, so a build that finds no city or tile is not tried again.
    _built = true;
    Gameplay::City::CityManager* city = manager.Get();
    // A manager set on the screen wins; the shared reference is only the fallback.
    if (city == nullptr) {
        city = Core::Modules::ReferenceModule::ComponentOn<Gameplay::City::CityManager>(
            &Core::Modules::ReferenceModule::cityManager);
    }
    Engine::Node* container = tilesContainer.Get();
    if (city == nullptr || container == nullptr || !shopTile) {
        Engine::Log::Warning("The shop purchase screen has no city or no tile to build");
        return;
    }
    const auto& prices = Core::Game::Economy().ShopsBuildPrices();
    Engine::Vector3 position{0.0f, kFirstTileY, 0.0f};
    for (std::size_t i = 0; i < city->availableBuildings.size(); ++i) {
        if (i % 2 == 0) {
            // The step comes before the first row too, so kFirstTileY lies one row above it: tiles
            // 0 and 1 sit at y 0, tiles 2 and 3 at -6.5, with x 0 on the left and 5.75 on the
            // right.
            position.y -= kRowStep;
        }
        position.x = i % 2 == 1 ? kSecondColumnX : 0.0f;
        if (i >= prices.size()) {
            // The economy keeps the list at least as long as its default; a longer catalogue is not sold.
            Engine::Log::Error("No build price for shop " + std::to_string(i) + "; its tile is left out");
            continue;
        }
        Engine::Node& node = GetScene().Spawn(shopTile, container);
        node.SetLocalPosition(position);
        ShopTile* tile = node.GetComponent<ShopTile>();
        if (tile == nullptr) {
            continue;
        }
        tile->screen = this;
        tile->SetData(city->availableBuildings[i], prices[i]);
        _tiles.emplace_back(tile);
    }
}

void PurchaseShopScreen::ShowForSlot(Gameplay::City::ShopSlot& slot) {
    // Held as a Ref, so SetShop can tell when the slot has gone in the meantime.
    _selectedSlot = &slot;
    Show();
}

void PurchaseShopScreen::SetShop(const std::string& i2Key) {
    Gameplay::City::ShopSlot* slot = _selectedSlot.Get();
    Gameplay::City::CityManager* city =
        Core::Modules::ReferenceModule::ComponentOn<Gameplay::City::CityManager>(
            &Core::Modules::ReferenceModule::cityManager);
    // An unknown key or a missing city gives null, which builds and reports nothing; the screen
    // closes either way.
    const Gameplay::City::ShopKind* kind = city != nullptr ? city->FindKind(i2Key) : nullptr;
    if (slot != nullptr && kind != nullptr) {
        slot->AssignShop(*kind);
        SDK::EventsManager::CityShopPurchase(i2Key);
    } else {
        Engine::Log::Error("The shop purchase screen has no slot to build \"" + i2Key + "\" on");
    }
    Hide();
}

}  // namespace Interface::Screens
