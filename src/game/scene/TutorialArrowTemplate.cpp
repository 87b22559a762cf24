/*
 * Produces a reusable recipe that creates the arrow's two nodes under a given parent and returns
 * the outer one, for callers to place.
 */
#include "game/scene/TutorialArrowTemplate.h"

#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/tutorials/ArrowBob.h"

namespace Scenes {

Engine::Scene::NodeTemplate TutorialArrowTemplate::Make(const TutorialContent::Arrow& look) {
    // The look is captured by value, so the template stays usable after the content it came from
    // is gone.
    return [look](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& root = scene.CreateNode(kRootName, parent);
        Engine::Node& spriteNode = scene.CreateNode(kSpriteName, &root);
        // The art points up; turned over, it points down with its tip on the root.
        spriteNode.SetLocalPosition({0.0f, look.size.y * 0.5f, 0.0f});
        // With the default height of 1.0 the sprite sits 0.5 above the root.
        spriteNode.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        auto& sprite = spriteNode.AddComponent<Engine::SpriteRenderer>(look.sprite);
        sprite.size = look.size;
        sprite.SetSortingLayerName(look.sortingLayer);
        sprite.sortingOrder = look.sortingOrder;
        auto& bob = spriteNode.AddComponent<Core::Modules::ArrowBob>();
        bob.distance = look.bobDistance;
        bob.period = look.bobPeriod;
        return root;
    };
}

}  // namespace Scenes
