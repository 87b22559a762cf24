/*
 * Switches the sprites of a field's vegetables on and off together as the field comes on and off
 * camera. Vegetables join through Add, and Follow compares the view's answer with the last one
 * stored in _shown, reaching the sprites through ShowAll only on a difference. The list holds
 * references that may die, and Remove and ShowAll drop those as they go.
 */
#include "game/gameplay/farm/field/VegetableVisibility.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/gameplay/farm/field/FarmCameraWatch.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/Vegetable.h"

namespace Gameplay::Farm {
namespace {

void ShowSprite(Vegetable& vegetable, bool visible) {
    if (Engine::SpriteRenderer* sprite = vegetable.spriteRenderer.Get()) {
        sprite->SetEnabled(visible);
    }
}

}  // namespace

VegetableVisibility& VegetableVisibility::Of(Field& field) {
    if (auto* own = field.GetNode().GetComponent<VegetableVisibility>()) {
        return *own;
    }
    // Registering sits on the creating path only, so later calls for the same field do not
    // register it twice.
    auto& visibility = field.GetNode().AddComponent<VegetableVisibility>();
    FarmCameraWatch::Of(field).Watch(visibility);
    return visibility;
}

const FieldView* VegetableVisibility::View() {
    if (const FieldView* view = _view.Get()) {
        return view;
    }
    // A field without a view leaves its vegetables' sprites as they are.
    if (const Field* field = GetNode().GetComponent<Field>()) {
        _view = field->View();
    }
    return _view.Get();
}

void VegetableVisibility::Add(Vegetable& vegetable) {
    const bool known = std::any_of(_vegetables.begin(), _vegetables.end(),
                                   [&vegetable](const auto& other) { return other.Get() == &vegetable; });
    if (!known) {
        _vegetables.emplace_back(&vegetable);
    }
    const FieldView* view = View();
    if (view == nullptr) {
        return;
    }
    const bool visible = view->IsVisible();
    ShowSprite(vegetable, visible);
    const Shown now = visible ? Shown::Visible : Shown::Hidden;
    // A lone entry decides the shared state. Otherwise a newcomer that differs, say visible among
    // hidden ones, makes it Unknown, which matches neither answer, so the next Follow rewrites
    // every sprite.
    if (_vegetables.size() == 1) {
        _shown = now;
    } else if (_shown != now) {
        _shown = Shown::Unknown;
    }
}

void VegetableVisibility::Remove(const Vegetable& vegetable) {
    std::erase_if(_vegetables, [&vegetable](const auto& other) {
        const Vegetable* own = other.Get();
        return own == nullptr || own == &vegetable;
    });
}

void VegetableVisibility::Follow() {
    if (const FieldView* view = View()) {
        Show(view->IsVisible());
    }
}

void VegetableVisibility::ShowAll(bool visible) {
    _shown = visible ? Shown::Visible : Shown::Hidden;
    std::erase_if(_vegetables, [visible](const auto& other) {
        Vegetable* vegetable = other.Get();
        if (vegetable == nullptr) {
            return true;
        }
        ShowSprite(*vegetable, visible);
        return false;
    });
}

}  // namespace Gameplay::Farm
