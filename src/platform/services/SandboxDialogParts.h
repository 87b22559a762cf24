/*
 * Builds the nodes and sprites that sandbox dialogs are made of. A caller makes a child node first
 * and then puts a sprite on it, which lands on the shared sorting layer.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace Platform::SandboxDialogParts {

// The desktop's sandbox dialogs draw above the game.
inline constexpr const char* kSortingLayer = "GlobalEffects";

// The position is relative to the parent, so a whole dialog moves with its root.
inline Engine::Node& MakeChild(Engine::Node& parent, const char* name, Engine::Vector3 position) {
    Engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return node;
}

// The order ranks the sprite within the shared layer.
inline Engine::SpriteRenderer& MakeSprite(Engine::Node& node, const char* sprite, Engine::Vector2 size,
                                          Engine::Color color, int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.color = color;
    renderer.SetSortingLayerName(kSortingLayer);
    renderer.sortingOrder = order;
    return renderer;
}

}  // namespace Platform::SandboxDialogParts
