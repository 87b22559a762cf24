#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace Utils::Extensions {

// Shortcuts on vectors.
class Vector3Extensions {
public:
    // A copy of v with each given component replaced: With(v, {}, 2.0f) changes only y.
    static constexpr Engine::Vector3 With(Engine::Vector3 v, std::optional<float> x = std::nullopt,
                                          std::optional<float> y = std::nullopt,
                                          std::optional<float> z = std::nullopt) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
};

}  // namespace Utils::Extensions
