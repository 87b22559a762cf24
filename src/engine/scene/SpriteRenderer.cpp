/*
 * Computes a sprite's world rectangle from its node's matrix and size, caches it, and uses it to
 * test the sprite against a camera's view.
 */
#include "engine/scene/SpriteRenderer.h"

#include "engine/math/WorldBounds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"

namespace Engine {

Rect SpriteRenderer::WorldBounds() const {
    // Versions start at one once a matrix is built, so the first call always computes.
    const std::uint64_t version = GetNode().WorldVersion();
    // Comparing bits lets a NaN size match itself and keep the cache; 0 and -0 differ, which only
    // costs a recompute.
    auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (version != _boundsVersion || !same(size.x, _boundsSize.x) || !same(size.y, _boundsSize.y)) {
        _bounds = WorldBoundsOfBox(GetNode().WorldMatrix(), {0.0f, 0.0f}, size * 0.5f);
        _boundsSize = size;
        _boundsVersion = version;
    }
    return _bounds;
}

bool SpriteRenderer::IsVisibleTo(const Camera& camera) const {
    // The cheap flag and layer tests run first, so a hidden sprite never computes bounds.
    return IsActiveAndEnabled() && LayerMask::Contains(camera.cullingMask, GetNode().Layer()) &&
           WorldBounds().Overlaps(camera.WorldViewRect());
}

}  // namespace Engine
