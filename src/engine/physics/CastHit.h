#pragma once

#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine {

class TapBox;

// What a point cast or ray found; tag views the node's tag and is valid while the node keeps it.
struct CastHit {
    TapBox* collider = nullptr;
    int layer = 0;
    std::string_view tag;
    Vector2 point;
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
