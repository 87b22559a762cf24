/*
 * Moves the node along x in a sawtooth around the place it had at start, leaving y and z as they
 * are.
 */
#include "game/tutorials/SwipeHand.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace Core::Modules {

void SwipeHand::OnStart() {
    _centreX = GetNode().LocalPosition().x;
    _started = true;
    _time = 0.0f;
}

void SwipeHand::OnEnable() {
    // Each showing starts a slide from the left.
    _time = 0.0f;
}

void SwipeHand::OnFrame(float dt) {
    if (!_started || period <= 0.0f) {
        return;
    }
    _time = std::fmod(_time + dt, period);
    Engine::Vector3 position = GetNode().LocalPosition();
    // With travel 4 and period 1.4, time 0 lies 2 left of centre and time 0.7 on it.
    position.x = _centreX + travel * (_time / period - 0.5f);
    GetNode().SetLocalPosition(position);
}

}  // namespace Core::Modules
