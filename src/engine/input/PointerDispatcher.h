#pragma once

#include <span>
#include <unordered_map>

#include "engine/input/PointerSample.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TapBox.h"

namespace Engine {

class Scene;

// Sends pointer down, up, click, enter and exit for the topmost collider under a pointer, cast through
// each active camera from the front (highest depth) back. An event goes to the pointer handlers
// (Component::HandlesPointer) on the collider's node, or on the nearest parent that has one. Up goes to the
// node that took the down; click follows only when the pointer comes up over that same node.
class PointerDispatcher {
public:
    void Process(Scene& scene, std::span<const PointerSample> samples);

    // The collider a screen point hits, and the world point it hits at, through the scene's cameras.
    static TapBox* HitTest(const Scene& scene, Vector2 screen, Vector3* world = nullptr);
    // The node whose pointer handlers take the events of a hit on that collider; null when none does.
    static Node* HandlerFor(const TapBox* collider);

private:
    struct PointerState {
        Ref<Node> pressed;
        Ref<Node> hovered;
    };

    std::unordered_map<int, PointerState> _pointers;
};

}  // namespace Engine
