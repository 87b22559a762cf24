#pragma once

#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace Engine {

// The axis-aligned world rectangle around a local box (centre and half size) under a world matrix.
inline Rect WorldBoundsOfBox(const Matrix4x4& world, Vector2 center, Vector2 half) {
    const Vector2 corners[4] = {center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y},
                                center + Vector2{half.x, half.y}, center + Vector2{-half.x, half.y}};
    const Vector2 first = world.MultiplyPoint(Vector3(corners[0])).XY();
    Rect bounds{first, first};
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = world.MultiplyPoint(Vector3(corners[i])).XY();
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

}  // namespace Engine
