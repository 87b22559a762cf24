#pragma once

#include <cstdint>

namespace Engine {

// The easing curves a tween can follow from its start values (0) to its end values (1).
enum class Ease : std::uint8_t {
    Default,  // out-quad: fast start, soft landing, what most interface motion wants
    Linear,
    OutQuad,
    InQuad,
    InOutQuad,
};

// Progress outside [0, 1] is clamped; every curve gives exactly 0 at 0 and exactly 1 at 1.
constexpr float EaseValue(Ease ease, float progress) {
    const float t = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad: {
            if (t < 0.5f) {
                return 2.0f * t * t;
            }
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::Default:
        case Ease::OutQuad:
            break;
    }
    return t * (2.0f - t);
}

}  // namespace Engine
