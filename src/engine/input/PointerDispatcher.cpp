/*
 * Turns raw pointer samples into enter, exit, down, up and click calls on scene nodes. For each
 * sample, Process finds the collider under the point with HitTest, climbs to a handling node with
 * HandlerFor and compares it with the pressed and hovered nodes remembered for that pointer id.
 * Samples are taken in order, each hit-tested only after the handlers of the one before have run,
 * so it sees the scene as they left it.
 */
#include "engine/input/PointerDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/physics/PointCasts.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// A disabled component does not count, so HandlerFor climbs past a node whose handlers are all
// switched off.
bool Handles(const Component& component) {
    return component.HandlesPointer() && component.IsActiveAndEnabled();
}

template <class Call>
void Deliver(Node* target, const Call& call) {
    if (target == nullptr) {
        return;
    }
    // A handler may destroy the node, its components or anything else; what is dead by then hears nothing.
    Ref<Node> alive(target);
    for (Component* component : target->GetComponents<Component>()) {
        if (!alive) {
            return;
        }
        if (Handles(*component)) {
            call(*component);
        }
    }
}

}  // namespace

TapBox* PointerDispatcher::HitTest(const Scene& scene, Vector2 screen, Vector3* world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.Cameras()) {
        if (camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    // Cameras of equal depth keep the order in which the scene lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* camera : cameras) {
        // The z passed is the camera's own, negated: 10 for a camera at z = -10.
        const Vector3 point =
            camera->ScreenToWorldPoint({screen.x, screen.y, -camera->GetNode().Position().z});
        CastHit hit = PointCasts::HitAt(scene, point.XY(), camera->cullingMask);
        if (hit) {
            // Written on a hit only; after a miss the caller's value stands.
            if (world != nullptr) {
                *world = point;
            }
            return hit.collider;
        }
    }
    return nullptr;
}

Node* PointerDispatcher::HandlerFor(const TapBox* collider) {
    if (collider == nullptr) {
        return nullptr;
    }
    for (Node* node = &collider->GetNode(); node != nullptr; node = node->Parent()) {
        for (Component* component : node->GetComponents<Component>()) {
            if (Handles(*component)) {
                return node;
            }
        }
    }
    return nullptr;
}

void PointerDispatcher::Process(Scene& scene, std::span<const PointerSample> samples) {
    for (const PointerSample& sample : samples) {
        PointerEventData data{sample.id, sample.screen, {}};
        Node* target = HandlerFor(HitTest(scene, sample.screen, &data.worldPosition));
        // Handlers cannot reach the dispatcher, so this entry stays put while they run.
        PointerState& state = _pointers[sample.id];
        switch (sample.phase) {
            case PointerPhase::Down: {
                // A second down without an up (a lost release) first closes the old hover.
                Node* left = state.hovered.Get();
                state.pressed = Ref<Node>(target);
                state.hovered = Ref<Node>(target);
                if (left != target) {
                    Deliver(left, [&](Component& c) { c.OnPointerExit(data); });
                    Deliver(target, [&](Component& c) { c.OnPointerEnter(data); });
                }
                Deliver(target, [&](Component& c) { c.OnPointerDown(data); });
                break;
            }
            case PointerPhase::Move:
                // Only the hover changes here. The pressed node stays, so dragging off it and back
                // before the release still clicks.
                if (target != state.hovered.Get()) {
                    Node* left = state.hovered.Get();
                    state.hovered = Ref<Node>(target);
                    Deliver(left, [&](Component& c) { c.OnPointerExit(data); });
                    Deliver(target, [&](Component& c) { c.OnPointerEnter(data); });
                }
                break;
            case PointerPhase::Up: {
                Node* pressed = state.pressed.Get();
                Deliver(pressed, [&](Component& c) { c.OnPointerUp(data); });
                // The up handler may have destroyed the node, and the raw pointers would still
                // compare equal; asking the Ref again keeps the click from a dead node.
                if (pressed != nullptr && pressed == target && state.pressed) {
                    Deliver(pressed, [&](Component& c) { c.OnPointerClick(data); });
                }
                // A release also ends the hover, and dropping the entry lets the next sample with
                // this id start with nothing pressed or hovered.
                Deliver(state.hovered.Get(), [&](Component& c) { c.OnPointerExit(data); });
                _pointers.erase(sample.id);
                break;
            }
        }
    }
}

}  // namespace Engine
