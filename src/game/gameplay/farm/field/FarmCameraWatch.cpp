#include "game/gameplay/farm/field/FarmCameraWatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/app/App.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/VegetableVisibility.h"

namespace Gameplay::Farm {

FarmCameraWatch& FarmCameraWatch::Of(Field& field) {
    Engine::Node* parent = field.GetNode().Parent();
    Engine::Node& home = parent != nullptr ? *parent : field.GetNode();
    if (auto* own = home.GetComponent<FarmCameraWatch>()) {
        return *own;
    }
    return home.AddComponent<FarmCameraWatch>();
}

void FarmCameraWatch::Watch(VegetableVisibility& visibility) {
    const bool known = std::any_of(_fields.begin(), _fields.end(),
                                   [&visibility](const auto& other) { return other.Get() == &visibility; });
    if (!known) {
        _fields.emplace_back(&visibility);
    }
}

void FarmCameraWatch::OnFrame(float /*dt*/) {
    const Engine::App* app = Engine::App::Of(*this);
    const std::int64_t frame = app != nullptr ? app->Clock().FrameCount() : 0;
    const std::optional<Engine::Rect> view = FieldView::FarmCameraView();
    const Engine::Rect* cameraView = view ? &*view : nullptr;
    bool dead = false;
    // By index, over the fields of the frame's start: a hook that plants on a new field may add to the list
    // while it is walked, and that field is looked at from the next frame on.
    const std::size_t count = _fields.size();
    for (std::size_t i = 0; i < count; ++i) {
        VegetableVisibility* visibility = _fields[i].Get();
        if (visibility == nullptr) {
            dead = true;
            continue;
        }
        // A field that is switched off or has nothing planted leaves its sprites as they are.
        if (!visibility->Enabled() || !visibility->GetNode().ActiveInTree() || !visibility->HasVegetables()) {
            continue;
        }
        if (app == nullptr) {
            visibility->Follow();
            continue;
        }
        visibility->Follow(frame, cameraView);
    }
    if (dead) {
        std::erase_if(_fields, [](const auto& ref) { return ref.Get() == nullptr; });
    }
}

}  // namespace Gameplay::Farm
