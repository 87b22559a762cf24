#pragma once

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ColliderPlane.h"
#include "engine/scene/Component.h"

namespace Engine {

// A box in its node's local xy plane that point casts and pointer input hit; it turns and scales with
// the node, and the world's z plays no part.
class TapBox : public Component {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    // Axis-aligned world rectangle around the transformed box.
    Rect Bounds() const;
    // False for a collider that is not active and enabled.
    bool HitAt(Vector2 worldPoint) const;

    // Pure geometry, whatever the enabled and active flags.
    bool Contains(Vector2 worldPoint) const;
    // The fraction along from→to where the segment first meets the box (0 when from is inside).
    bool IntersectSegment(Vector2 from, Vector2 to, float& fraction) const;
    // Fills all but plane.collider; a box flattened to nothing by its node's scale gets a plane that
    // nothing hits.
    void MakePlane(ColliderPlane& plane) const;

private:
    // The inverse of the node's world matrix restricted to xy, cached against the node's world version.
    struct PlaneInverse {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        bool invertible = true;
    };

    const PlaneInverse& Inverse() const;
    Vector2 ToLocal(const PlaneInverse& inv, Vector2 world) const {
        const float x = world.x - inv.tx;
        const float y = world.y - inv.ty;
        return {inv.a * x + inv.b * y, inv.c * x + inv.d * y};
    }

    Vector2 _size{1.0f, 1.0f};
    Vector2 _offset;
    friend class Scene;

    mutable PlaneInverse _inverse;
    // Where this collider sits in the scene's cast cache, or -1.
    mutable int _planeIndex = -1;
    mutable std::uint64_t _inverseVersion = 0;
};

}  // namespace Engine
