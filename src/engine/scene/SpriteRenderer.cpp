#include "engine/scene/SpriteRenderer.h"

#include "engine/math/WorldBounds.h"

#include <algorithm>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"

namespace Engine {

Rect SpriteRenderer::WorldBounds() const {
    return WorldBoundsOfBox(GetNode().WorldMatrix(), {0.0f, 0.0f}, size * 0.5f);
}

bool SpriteRenderer::IsVisibleTo(const Camera& camera) const {
    return IsActiveAndEnabled() && LayerMask::Contains(camera.cullingMask, GetNode().Layer()) &&
           WorldBounds().Overlaps(camera.WorldViewRect());
}

}  // namespace Engine
