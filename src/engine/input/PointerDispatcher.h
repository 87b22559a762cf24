#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/input/PointerSample.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class Scene;

// Sends pointer down, up, click, enter and exit to the components of the topmost collider under a pointer,
// cast through each active camera from the front (highest depth) back; up goes to the pressed collider.
class PointerDispatcher {
public:
    void Process(Scene& scene, std::span<const PointerSample> samples);

    // The collider a screen point hits, and the world point it hits at, through the scene's cameras.
    static BoxCollider2D* HitTest(const Scene& scene, Vector2 screen, Vector3* world = nullptr);

private:
    struct PointerState {
        Ref<BoxCollider2D> pressed;
        Ref<BoxCollider2D> hovered;
    };

    std::unordered_map<int, PointerState> _pointers;
};

}  // namespace Engine
