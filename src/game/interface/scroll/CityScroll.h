#pragma once

#include "engine/events/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TapBox.h"

namespace Interface {

// Pans the city camera with a held finger while no screen is open, without glide, keeping the view inside
// the city's scroll area.
class CityScroll : public Engine::Component {
public:
    static constexpr float kCameraZ = -3.0f;

    // The region the view must stay inside.
    Engine::Ref<Engine::TapBox> scrollArea;

    // Half of the camera module's view, in world units.
    float HalfCameraHeight() const;
    float HalfCameraWidth() const;

    // Puts the camera at the centre of the scroll area.
    void CenterOnArea();
    void FingerHeld(Engine::Finger& finger);

protected:
    void OnCreate() override;
    void OnStart() override { CenterOnArea(); }

private:
    Engine::Subscription _held;
};

}  // namespace Interface
