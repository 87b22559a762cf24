#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/farm/field/FieldView.h"

namespace Gameplay::Farm {

class Field;
class Vegetable;

// Shows a field's vegetables, growing or flying to the crate, only while the field's ground is on the
// farm camera. The farm's camera watch has it look once a frame; it touches their sprites only when the
// answer changes.
class VegetableVisibility : public Engine::Component {
public:
    // Added to the field at its first planting, and joins the farm's camera watch then.
    static VegetableVisibility& Of(Field& field);

    // The sprite takes the field's visibility of this frame at once and follows it from then on.
    void Add(Vegetable& vegetable);
    void Remove(const Vegetable& vegetable);

    // Whether there is anything to follow the camera for (dead entries count until the next change).
    bool HasVegetables() const { return !_vegetables.empty(); }
    // The frame's look, for a caller that already holds the frame and the farm camera's view (null
    // without a farm camera).
    void Follow(std::int64_t frame, const Engine::Rect* cameraView) {
        const FieldView* view = _view.Get();
        if (view == nullptr && (view = View()) == nullptr) {
            return;
        }
        Show(view->IsVisibleAt(frame, cameraView));
    }
    // The same look with the view finding the frame and the camera itself.
    void Follow();

private:
    enum class Shown { Unknown, Hidden, Visible };

    const FieldView* View();
    void Show(bool visible) {
        if (_shown != (visible ? Shown::Visible : Shown::Hidden)) {
            ShowAll(visible);
        }
    }
    void ShowAll(bool visible);

    Engine::Ref<FieldView> _view;
    std::vector<Engine::Ref<Vegetable>> _vegetables;
    // What every followed sprite shows; unknown once one joined showing something else.
    Shown _shown = Shown::Unknown;
};

}  // namespace Gameplay::Farm
