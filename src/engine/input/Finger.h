#pragma once

#include <vector>

#include "engine/input/FingerSnapshot.h"
#include "engine/math/Vector2.h"

namespace Engine {

// One touch (or the mouse) from down to up, with the positions and history gestures are measured from.
struct Finger {
    int index = 0;
    bool isDown = false;
    // Seconds of real time since the finger went down; gestures may reset it.
    float age = 0.0f;
    Vector2 startScreenPosition;
    Vector2 screenPosition;
    Vector2 lastScreenPosition;
    std::vector<FingerSnapshot> snapshots;
    bool moved = false;

    Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    void ClearSnapshots() { snapshots.clear(); }
};

}  // namespace Engine
