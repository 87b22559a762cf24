/*
 * Puts together a world button in two steps, with the button component added in between. MakeNode
 * creates the tappable node with its base picture, the header's Build adds T to that node, and
 * Dress then hangs the child nodes under it and stores their pointers in the button. Both steps
 * read the same layout entry, so the tap area, the base picture and the locked face share one
 * size.
 */
#include "game/scene/OpenUpgradesButtonScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"

namespace Scenes {
namespace {

Engine::Node& Child(Engine::Node& parent, const std::string& name, Engine::Vector3 position) {
    Engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(position);
    node.SetLayer(parent.Layer());
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                               const std::string& layer, int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return renderer;
}

Engine::TextRenderer& Text(Engine::Node& node, float fontSize, const std::string& layer, int order) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = Engine::Color::White();
    text.SetSortingLayerName(layer);
    text.sortingOrder = order;
    return text;
}

}  // namespace

Engine::Node& OpenUpgradesButtonScene::MakeNode(Engine::Node& parent, const LayoutJson::Json& layout,
                                                const std::string& sortingLayer, int order) {
    // "position", "size" and "sprite" have no fallback: at() throws when one is missing.
    Engine::Node& node = Child(parent, "OpenUpgradesButton", LayoutJson::Point(layout.at("position")));
    const Engine::Vector2 size = LayoutJson::Size(layout.at("size"));
    Sprite(node, layout.at("sprite").get<std::string>(), size, sortingLayer, order);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    return node;
}

void OpenUpgradesButtonScene::Dress(Interface::Buttons::OpenUpgradesButton& button,
                                    const LayoutJson::Json& layout, const std::string& sortingLayer,
                                    int order) {
    Engine::Node& node = button.GetNode();
    const Engine::Vector2 size = LayoutJson::Size(layout.at("size"));
    button.i2Key = layout.at("i2Key").get<std::string>();
    Engine::Node& locked = Child(node, "LockedBackground", {});
    // Orders stack upward from the base picture: the locked face at +1 covers it, the texts at +2
    // stay readable over either, and the mark at +3 is on top. "lockedSprite" may be left out of
    // the layout.
    Sprite(locked, layout.value("lockedSprite", "open_upgrades_locked"), size, sortingLayer, order + 1);
    button.lockedBackground = &locked;
    // Just inside the top right corner: a 2 by 1 button puts the mark's centre at (0.9, 0.4).
    Engine::Node& mark = Child(node, "ExclamationMark", {size.x * 0.5f - 0.1f, size.y * 0.5f - 0.1f, 0.0f});
    Sprite(mark, "ui_exclamation", {0.45f, 0.45f}, sortingLayer, order + 3);
    button.exclamationMark = &mark;
    button.buttonName =
        &Text(Child(node, "Name", {0.0f, size.y * 0.2f, 0.0f}), size.y * 0.3f, sortingLayer, order + 2);
    button.currentLevel =
        &Text(Child(node, "Level", {0.0f, -size.y * 0.22f, 0.0f}), size.y * 0.28f, sortingLayer, order + 2);
}

}  // namespace Scenes
