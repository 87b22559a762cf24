/*
 * Finds tap boxes under a point or along a ray by scanning the scene's cast planes. Each plane is
 * filtered by layer bit and then by geometry, and the survivors are ranked by Above. Single-hit
 * queries keep a running best together with its sort key, while the list query collects every hit
 * and sorts at the end. Planes must carry a valid collider, since it is dereferenced unchecked.
 */
#include "engine/physics/PointCasts.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"

namespace Engine {
namespace {

// Takes the keys as arguments so that a scan can reuse the key of its current best. The
// comparisons are strict, so a box is never above itself, which std::sort requires.
bool Above(const SortKey& keyA, const TapBox& a, const SortKey& keyB, const TapBox& b) {
    const int order = keyA.CompareForPicking(keyB);
    if (order != 0) {
        return order > 0;
    }
    const float za = a.GetNode().Position().z;
    const float zb = b.GetNode().Position().z;
    if (za != zb) {
        return za < zb;
    }
    return a.Serial() > b.Serial();
}

CastHit MakeHit(TapBox* collider, Vector2 point, float distance) {
    const Node& node = collider->GetNode();
    return {collider, node.Layer(), node.Tag(), point, distance};
}

}  // namespace

bool PointCasts::IsAbove(const Scene& scene, const TapBox& a, const TapBox& b) {
    return Above(scene.PickKey(a), a, scene.PickKey(b), b);
}

CastHit PointCasts::HitAt(const Scene& scene, Vector2 point, std::uint32_t layerMask) {
    TapBox* best = nullptr;
    SortKey bestKey;
    for (const ColliderPlane& plane : scene.CastPlanes()) {
        if ((plane.layerBit & layerMask) == 0 || !plane.Contains(point.x, point.y)) {
            // The mask test comes first because it is cheaper than the geometry.
            continue;
        }
        const SortKey key = scene.PickKey(*plane.collider);
        if (best == nullptr || Above(key, *plane.collider, bestKey, *best)) {
            best = plane.collider;
            bestKey = key;
        }
    }
    return best != nullptr ? MakeHit(best, point, 0.0f) : CastHit{};
}

std::size_t PointCasts::HitsAt(const Scene& scene, Vector2 point, std::vector<CastHit>& out,
                               std::uint32_t layerMask) {
    out.clear();
    for (const ColliderPlane& plane : scene.CastPlanes()) {
        if ((plane.layerBit & layerMask) != 0 && plane.Contains(point.x, point.y)) {
            out.push_back(MakeHit(plane.collider, point, 0.0f));
        }
    }
    // Keys are looked up again for each comparison, as CastHit does not carry them.
    std::sort(out.begin(), out.end(), [&scene](const CastHit& a, const CastHit& b) {
        return IsAbove(scene, *a.collider, *b.collider);
    });
    return out.size();
}

std::vector<CastHit> PointCasts::HitsAt(const Scene& scene, Vector2 point, std::uint32_t layerMask) {
    std::vector<CastHit> hits;
    HitsAt(scene, point, hits, layerMask);
    return hits;
}

CastHit PointCasts::CastRay(const Scene& scene, Vector2 origin, Vector2 direction, float distance,
                            std::uint32_t layerMask) {
    const float length = direction.Magnitude();
    // Returning here also keeps the division by length below from dividing by zero.
    if (length == 0.0f) {
        return HitAt(scene, origin, layerMask);
    }
    // The direction need not be normalised: (3, 4) has length 5, so a distance of 10 ends the
    // segment at origin + (6, 8).
    const Vector2 end = origin + direction * (distance / length);
    TapBox* best = nullptr;
    SortKey bestKey;
    float bestFraction = 0.0f;
    for (const ColliderPlane& plane : scene.CastPlanes()) {
        float fraction = 0.0f;
        if ((plane.layerBit & layerMask) == 0 || !plane.collider->IntersectSegment(origin, end, fraction)) {
            continue;
        }
        // A farther box cannot win, so its sort key is never looked up.
        if (best != nullptr && fraction > bestFraction) {
            continue;
        }
        const SortKey key = scene.PickKey(*plane.collider);
        // Above is reached only when the fractions are exactly equal.
        if (best == nullptr || fraction < bestFraction || Above(key, *plane.collider, bestKey, *best)) {
            best = plane.collider;
            bestKey = key;
            bestFraction = fraction;
        }
    }
    if (best == nullptr) {
        return {};
    }
    // The fraction is a share of the segment, so 0.25 of a distance of 10 reports 2.5.
    return MakeHit(best, Vector2::Lerp(origin, end, bestFraction), bestFraction * distance);
}

}  // namespace Engine
