#include "engine/input/PointerDispatcher.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

template <class Call>
void Deliver(BoxCollider2D* collider, const Call& call) {
    if (collider == nullptr) {
        return;
    }
    Ref<BoxCollider2D> alive(collider);
    for (Component* component : collider->GetNode().GetComponents<Component>()) {
        if (!alive) {
            return;
        }
        if (component->HandlesPointer() && component->IsActiveAndEnabled()) {
            call(*component);
        }
    }
}

}  // namespace

BoxCollider2D* PointerDispatcher::HitTest(const Scene& scene, Vector2 screen, Vector3* world) {
    std::vector<Camera*> cameras = scene.FindAll<Camera>(false);
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* camera : cameras) {
        const Vector3 point =
            camera->ScreenToWorldPoint({screen.x, screen.y, -camera->GetNode().Position().z});
        RaycastHit2D hit = Physics2D::OverlapPoint(scene, point.XY(), camera->cullingMask);
        if (hit) {
            if (world != nullptr) {
                *world = point;
            }
            return hit.collider;
        }
    }
    return nullptr;
}

void PointerDispatcher::Process(Scene& scene, std::span<const PointerSample> samples) {
    for (const PointerSample& sample : samples) {
        PointerEventData data{sample.id, sample.screen, {}};
        BoxCollider2D* hit = HitTest(scene, sample.screen, &data.worldPosition);
        PointerState& state = _pointers[sample.id];
        switch (sample.phase) {
            case PointerPhase::Down:
                state.pressed = Ref<BoxCollider2D>(hit);
                state.hovered = Ref<BoxCollider2D>(hit);
                Deliver(hit, [&](Component& c) { c.OnPointerEnter(data); });
                Deliver(hit, [&](Component& c) { c.OnPointerDown(data); });
                break;
            case PointerPhase::Move:
                if (hit != state.hovered.Get()) {
                    BoxCollider2D* left = state.hovered.Get();
                    state.hovered = Ref<BoxCollider2D>(hit);
                    Deliver(left, [&](Component& c) { c.OnPointerExit(data); });
                    Deliver(hit, [&](Component& c) { c.OnPointerEnter(data); });
                }
                break;
            case PointerPhase::Up: {
                BoxCollider2D* pressed = state.pressed.Get();
                Deliver(pressed, [&](Component& c) { c.OnPointerUp(data); });
                if (pressed != nullptr && pressed == hit && state.pressed) {
                    Deliver(pressed, [&](Component& c) { c.OnPointerClick(data); });
                }
                Deliver(state.hovered.Get(), [&](Component& c) { c.OnPointerExit(data); });
                _pointers.erase(sample.id);
                break;
            }
        }
    }
}

}  // namespace Engine
