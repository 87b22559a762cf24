#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"

namespace Gameplay::City {

// One look of a built shop, for one number of shelves, with its upgrade notice.
struct ShopVariant {
    Engine::Ref<Engine::SpriteRenderer> renderer;
    Engine::Ref<Engine::Node> notifier;
    // The scale at which the shop screens show this look.
    float spriteScale = 0.5f;
};

}  // namespace Gameplay::City
