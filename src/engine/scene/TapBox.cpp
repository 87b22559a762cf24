/*
 * Tests points and segments against a box by carrying them into the node's local space, where the
 * box is axis-aligned around its offset. The tests share one cached inverse of the node's xy
 * transform, which MakePlane also copies out for the scene's point casts. Size and offset are
 * applied after the inverse, so changing them stales only the scene's cast cache.
 */
#include "engine/scene/TapBox.h"

#include "engine/math/WorldBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Engine {

void TapBox::SetSize(Vector2 size) {
    _size = size;
    if (IsAttached()) {
        GetScene().InvalidateCasts();
    }
}

void TapBox::SetOffset(Vector2 offset) {
    _offset = offset;
    if (IsAttached()) {
        GetScene().InvalidateCasts();
    }
}

void TapBox::MakePlane(ColliderPlane& plane) const {
    const PlaneInverse& inv = Inverse();
    if (!inv.invertible) {
        // An absolute distance is never at or below a negative half extent, so no point can match.
        plane.halfX = -1.0f;
        plane.halfY = -1.0f;
        return;
    }
    plane.a = inv.a;
    plane.b = inv.b;
    plane.c = inv.c;
    plane.d = inv.d;
    plane.tx = inv.tx;
    plane.ty = inv.ty;
    plane.centerX = _offset.x;
    plane.centerY = _offset.y;
    // A negative size counts as its magnitude, as in the other tests here.
    plane.halfX = std::fabs(_size.x) * 0.5f;
    plane.halfY = std::fabs(_size.y) * 0.5f;
    // The shift needs a layer from 0 to 31.
    plane.layerBit = 1u << GetNode().Layer();
}

// Rebuilds only when the node's world version changes; a non-invertible result is cached too. For
// scales 2 and 4 without rotation, det is 8, a is 0.5 and d is 0.25.
const TapBox::PlaneInverse& TapBox::Inverse() const {
    const Node& node = GetNode();
    const std::uint64_t version = node.WorldVersion();
    if (version == _inverseVersion) {
        return _inverse;
    }
    const Matrix4x4& w = node.WorldMatrix();
    const float det = w.m[0][0] * w.m[1][1] - w.m[0][1] * w.m[1][0];
    PlaneInverse inv;
    if (std::fabs(det) < 1e-12f) {
        inv.invertible = false;
    } else {
        const float k = 1.0f / det;
        inv.a = w.m[1][1] * k;
        inv.b = -w.m[0][1] * k;
        inv.c = -w.m[1][0] * k;
        inv.d = w.m[0][0] * k;
        // The translation stays in world units because ToLocal subtracts it before applying the
        // 2x2 inverse.
        inv.tx = w.m[0][3];
        inv.ty = w.m[1][3];
    }
    _inverse = inv;
    _inverseVersion = version;
    return _inverse;
}

bool TapBox::Contains(Vector2 worldPoint) const {
    const PlaneInverse& inv = Inverse();
    if (!inv.invertible) {
        return false;
    }
    const Vector2 local = ToLocal(inv, worldPoint) - _offset;
    return std::fabs(local.x) <= std::fabs(_size.x) * 0.5f && std::fabs(local.y) <= std::fabs(_size.y) * 0.5f;
}

bool TapBox::HitAt(Vector2 worldPoint) const {
    return IsActiveAndEnabled() && Contains(worldPoint);
}

bool TapBox::IntersectSegment(Vector2 from, Vector2 to, float& fraction) const {
    const PlaneInverse& inv = Inverse();
    if (!inv.invertible) {
        return false;
    }
    // An affine map keeps the fraction along a segment, so the slab test can run in local space.
    const Vector2 a = ToLocal(inv, from) - _offset;
    const Vector2 b = ToLocal(inv, to) - _offset;
    const float half[2] = {std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    const float start[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's slab: dividing would blow up, and the start alone decides
        // whether the segment can hit.
        if (std::fabs(delta[axis]) < 1e-12f) {
            if (std::fabs(start[axis]) > half[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / delta[axis];
        float t1 = (half[axis] - start[axis]) / delta[axis];
        // A segment running in the negative direction meets the far side first, so the two are put
        // in order.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // With half 1, start -3 and delta 4, the slab spans 0.5 to 1, so enter becomes 0.5.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // Written only on a hit; a miss leaves the caller's value untouched.
    fraction = enter;
    return true;
}

Rect TapBox::Bounds() const {
    const Vector2 half{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    return WorldBoundsOfBox(GetNode().WorldMatrix(), _offset, half);
}

}  // namespace Engine
