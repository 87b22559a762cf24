#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {

class Field;
class VegetableVisibility;

// Looks at the farm camera once a frame for all the fields whose vegetables follow it, rather than each
// field looking for itself: the camera and the frame are read once, and the scene walks one component.
class FarmCameraWatch : public Engine::Component {
public:
    // The watch on the field's parent (the farm's fields), added there with the first field that asks: as
    // each field's own look used to, it then updates after the farm scroll has moved the camera.
    static FarmCameraWatch& Of(Field& field);

    // Fields are looked at in the order they joined.
    void Watch(VegetableVisibility& visibility);

    bool WantsFrame() const override { return !_fields.empty(); }
    bool MayWantFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;

private:
    std::vector<Engine::Ref<VegetableVisibility>> _fields;
};

}  // namespace Gameplay::Farm
