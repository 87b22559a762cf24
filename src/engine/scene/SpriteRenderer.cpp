#include "engine/scene/SpriteRenderer.h"

#include <algorithm>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/SortingLayer.h"

namespace Engine {

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
    _sortingLayerName = std::string(name);
    _sortingLayerOrder = SortingLayer::Resolve(name);
}

Rect SpriteRenderer::WorldBounds() const {
    const Matrix4x4& world = GetNode().WorldMatrix();
    const Vector2 half = size * 0.5f;
    const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Rect bounds;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = world.MultiplyPoint(Vector3(corners[i])).XY();
        if (i == 0) {
            bounds = {p, p};
            continue;
        }
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool SpriteRenderer::IsVisibleTo(const Camera& camera) const {
    return IsActiveAndEnabled() && LayerMask::Contains(camera.cullingMask, GetNode().Layer()) &&
           WorldBounds().Overlaps(camera.WorldViewRect());
}

}  // namespace Engine
