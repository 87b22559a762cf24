#pragma once

#include "engine/math/Color.h"

namespace Interface {

// The shared tints: amounts multiplied by a running booster, and a manager booster cooling down.
class GameColors {
public:
    static constexpr Engine::Color ActiveBooster{1.0f, 0.847f, 0.1019f, 1.0f};
    static constexpr Engine::Color ActiveCooldown{0.647f, 0.647f, 0.647f, 1.0f};
};

}  // namespace Interface
