#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

// One raw pointer report from a back end: screen pixels, origin at the bottom-left.
struct PointerSample {
    int id = 0;
    Vector2 screen;
    PointerPhase phase = PointerPhase::Down;
};

}  // namespace Engine
