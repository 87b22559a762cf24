#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {

class Field;
class FieldView;
class Vegetable;

// Shows a field's vegetables, growing or flying to the crate, only while the field's ground is on the
// farm camera: it looks once a frame and touches their sprites only when the answer changes.
class VegetableVisibility : public Engine::Component {
public:
    // Added to the field at its first planting rather than with the scene, so that it updates after the
    // farm scroll has moved the camera for the frame.
    static VegetableVisibility& Of(Field& field);

    // The sprite takes the field's visibility of this frame at once and follows it from then on.
    void Add(Vegetable& vegetable);
    void Remove(const Vegetable& vegetable);

    bool WantsFrame() const override { return !_vegetables.empty(); }
    bool MayWantFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;

private:
    enum class Shown { Unknown, Hidden, Visible };

    const FieldView* View();
    void ShowAll(bool visible);

    Engine::Ref<FieldView> _view;
    std::vector<Engine::Ref<Vegetable>> _vegetables;
    // What every followed sprite shows; unknown once one joined showing something else.
    Shown _shown = Shown::Unknown;
};

}  // namespace Gameplay::Farm
