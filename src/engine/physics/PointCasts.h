#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/CastHit.h"
#include "engine/scene/LayerMask.h"

namespace Engine {

class TapBox;
class Scene;

// Point casts and rays against the scene's active, enabled tap boxes on layers in the mask.
// Where several colliders qualify the topmost wins: the one whose sprite (a SpriteRenderer on the
// collider's node, else on the nearest parent; none counts as Default layer, order 0) sorts highest by
// sorting layer then order in layer (sorting groups count as in drawing), then the one with the smaller
// world z (nearer a camera at negative z), then the one created later.
class PointCasts {
public:
    static constexpr float kDefaultDistance = 200.0f;

    static CastHit HitAt(const Scene& scene, Vector2 point, std::uint32_t layerMask = LayerMask::kEverything);
    // Topmost first; returns the number of hits written into out (which is cleared first).
    static std::size_t HitsAt(const Scene& scene, Vector2 point, std::vector<CastHit>& out,
                              std::uint32_t layerMask = LayerMask::kEverything);
    static std::vector<CastHit> HitsAt(const Scene& scene, Vector2 point,
                                       std::uint32_t layerMask = LayerMask::kEverything);
    // The first collider along the ray within distance; a zero direction is a point cast at origin.
    // Colliders met at the same distance (an origin inside several) resolve as topmost.
    static CastHit CastRay(const Scene& scene, Vector2 origin, Vector2 direction,
                           float distance = kDefaultDistance,
                           std::uint32_t layerMask = LayerMask::kEverything);

    // True when a is picked over b.
    static bool IsAbove(const Scene& scene, const TapBox& a, const TapBox& b);
};

}  // namespace Engine
