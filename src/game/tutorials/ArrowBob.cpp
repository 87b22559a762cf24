/*
 * Offsets a node's height along a cosine curve, measured from the height it had at start.
 */
#include "game/tutorials/ArrowBob.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace Core::Modules {

void ArrowBob::OnStart() {
    _restY = GetNode().LocalPosition().y;
    _time = 0.0f;
}

void ArrowBob::OnFrame(float dt) {
    if (period <= 0.0f) {
        return;
    }
    _time = std::fmod(_time + dt, period);
    // Goes 0, 1, 0 over a period: at 0.225 of 0.9 seconds it is 0.5, so 0.09 units down.
    const float dip = 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * _time / period));
    Engine::Vector3 position = GetNode().LocalPosition();
    position.y = _restY - distance * dip;
    GetNode().SetLocalPosition(position);
}

}  // namespace Core::Modules
