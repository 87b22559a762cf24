#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/PointerEventData.h"
#include "game/core/modules/AudioFile.h"
#include "game/interface/framework/InterfaceElement.h"

namespace Interface::Buttons {

// The world-space tap button: a pointer-down and pointer-up on its collider within 60 pixels and
// 0.35 seconds of game time make a tap, which runs OnTap; the base OnTap is the common reaction (tutorial
// hook, click, light haptic, a short scale pulse) that each kind of button runs when it sees fit.
class Button2D : public InterfaceElement {
public:
    // Both limits are inclusive.
    static constexpr double kMaxTapDistance = 60.0;
    static constexpr double kMaxTapDuration = 0.35;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseStepTime = 0.1f;

    bool disableTapAnimation = false;
    bool disableVibration = false;
    bool disableSound = false;
    bool overrideSound = false;
    Core::Modules::AudioFile audioFile;

    // Raised first in every base tap reaction; the tutorial engine listens on the button it points at.
    Engine::Event<> OnTutorialTap;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    virtual void OnTap();

    Engine::Vector3 OriginalScale() const { return originalScale; }
    Engine::Vector3 OriginalLocalPos() const { return originalLocalPos; }

protected:
    void OnCreate() override;
    void OnStart() override;
    double GameTime() const;
    // On a screen that is closing or sent to the background: its taps would act a second time or behind
    // the screen on top.
    bool OnScreenOutOfSight() const;

    Engine::Vector3 originalScale = Engine::Vector3::One();
    Engine::Vector3 originalLocalPos;

private:
    void RecordOrigin();

    double _tapTime = 0.0;
    Engine::Vector2 _tapPosition;
};

}  // namespace Interface::Buttons
