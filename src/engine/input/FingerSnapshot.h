#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A recorded point of a finger's path: its age when recorded and where it was.
struct FingerSnapshot {
    float age = 0.0f;
    Vector2 screenPosition;
};

}  // namespace Engine
