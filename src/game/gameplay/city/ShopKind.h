#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace Gameplay::City {

// One shop kind of the city's catalogue: what the screens read without building it (its key, products
// and looks) and the template a slot spawns; a template runs nothing until it is spawned.
struct ShopKind {
    struct ProductKind {
        std::string vegetable;
        std::string sprite;
    };
    struct Look {
        std::string sprite;
        float spriteScale = 0.5f;
    };

    std::string i2Key;
    std::vector<ProductKind> products;
    // For 1, 2, 3 ... shelves.
    std::vector<Look> looks;
    std::string lockedProductIcon;
    Engine::Scene::NodeTemplate nodeTemplate;
};

}  // namespace Gameplay::City
