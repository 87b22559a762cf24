/*
 * Builds the bottom bar with its three buttons and wires them into a NavigationManager on the
 * bar's own node. The bar is switched off early on, then filled, wired and moved to the UI sorting
 * layer, and switched on as the last step. City and map buttons share one setup for their locked
 * and unlocked looks, while the farm button gets just a translated caption. The finished bar is
 * returned to the caller.
 */
#include "game/scene/NavigationBarScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/CityNavigationButton.h"
#include "game/interface/buttons/FarmNavigationButton.h"
#include "game/interface/buttons/MapNavigationButton.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/LocalizedText.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/hud/NavigationManager.h"

namespace Scenes {
namespace {

using Interface::Widgets;

constexpr const char* kLayer = "UI";
constexpr Engine::Vector2 kButtonSize{3.4f, 1.5f};
// The farm button is placed at this x as well, so city and farm cover the same spot and are meant
// to be shown one at a time.
constexpr float kCityX = -3.2f;
constexpr float kMapX = 3.2f;

// The component of kind T goes on last, when the sprite and the tap box are already on the node.
template <class T>
T& MakeButton(Engine::Node& bar, const std::string& name, float x, const std::string& sprite) {
    Engine::Node& node = Widgets::AddNode(bar, name, {x, 0.0f});
    Widgets::AddSprite(node, sprite, kButtonSize, 10);
    node.AddComponent<Engine::TapBox>().SetSize(kButtonSize);
    return node.AddComponent<T>();
}

Engine::TextRenderer& Caption(Engine::Node& button) {
    return Widgets::AddText(Widgets::AddNode(button, "Caption", {0.25f, 0.0f}), "", 0.5f, Widgets::kLightText,
                            Engine::TextAlignment::Center, 11);
}

Engine::Node& Icon(Engine::Node& button, const std::string& name, const std::string& sprite,
                   Engine::Vector2 at) {
    Engine::Node& icon = Widgets::AddNode(button, name, at);
    Widgets::AddSprite(icon, sprite, {0.6f, 0.6f}, 12);
    return icon;
}

template <class T>
void SetUpLockable(T& button, const std::string& unlocked, const std::string& locked) {
    // The sprites are keyed by whether the button is unlocked: true picks the normal look, false
    // the locked one. T needs the members sprites, caption, lockIcon and infoIcon.
    Engine::Node& node = button.GetNode();
    button.sprites[true] = unlocked;
    button.sprites[false] = locked;
    button.caption = &Caption(node);
    button.lockIcon = &Icon(node, "Lock", "nav_lock", {-1.2f, 0.0f});
    // Centred near the upper right corner, the 0.6 wide mark reaches x = 1.8 and y = 0.9, slightly
    // past the button's edges at 1.7 and 0.75.
    button.infoIcon = &Icon(node, "Info", "ui_exclamation", {1.5f, 0.6f});
}

}  // namespace

Engine::Node& NavigationBarScene::Build(Engine::Node& root) {
    Engine::Node& bar = Widgets::AddNode(root, "NavigationBar", {0.0f, 0.0f});
    auto& anchor = bar.AddComponent<Interface::InterfacePosition>();
    anchor.location = Interface::LocationType::MiddleBottom;
    // The plate is 2.0 high, so raising its centre by 1.1 leaves 0.1 between it and the bottom
    // edge.
    anchor.offset = {0.0f, 1.1f, 0.0f};
    // Wired while inactive: the buttons and the bar bind to their parts when they wake.
    bar.SetActive(false);
    Widgets::AddSprite(Widgets::AddNode(bar, "Background", {0.0f, 0.0f}), "nav_bar", {14.4f, 2.0f}, 5);

    auto& city = MakeButton<Interface::Buttons::CityNavigationButton>(bar, "CityButton", kCityX, "nav_city");
    SetUpLockable(city, "nav_city", "nav_city_locked");
    auto& map = MakeButton<Interface::Buttons::MapNavigationButton>(bar, "MapButton", kMapX, "nav_map");
    SetUpLockable(map, "nav_map", "nav_map_locked");
    auto& farm = MakeButton<Interface::Buttons::FarmNavigationButton>(bar, "FarmButton", kCityX, "nav_farm");
    auto& farmCaption = Caption(farm.GetNode());
    farmCaption.GetNode().AddComponent<Interface::LocalizedText>().key = "farm";

    auto& manager = bar.AddComponent<Interface::NavigationManager>();
    manager.cityButton = &city;
    manager.mapButton = &map;
    manager.farmButton = &farm;
    // Both loops must come after the last part is added, since a sprite or text added later would
    // miss the layer. The bar is still inactive at this point, hence the true argument.
    for (auto* sprite : bar.FindAllInChildren<Engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayerName(kLayer);
    }
    for (auto* text : bar.FindAllInChildren<Engine::TextRenderer>(true)) {
        text->SetSortingLayerName(kLayer);
    }
    bar.SetActive(true);
    return bar;
}

}  // namespace Scenes
