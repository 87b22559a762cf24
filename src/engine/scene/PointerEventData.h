#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What the input layer tells a component about one pointer (finger or mouse) event.
struct PointerEventData {
    int pointerId = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
};

}  // namespace Engine
