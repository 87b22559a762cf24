#pragma once

#include "engine/app/DeviceInfo.h"
#include "engine/app/ScreenInfo.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/interface/framework/LocationType.h"

namespace Interface {

// Pins its node to an edge, a corner or the centre of the view, whatever the screen's shape, and lowers
// it by the display's notch so nothing hides behind it. Places the node when it starts and again after
// every change of the screen's size.
class InterfacePosition : public Engine::Component {
public:
    // Phones from this system version on report their display cutouts.
    static constexpr int kCutoutApiLevel = 28;
    // Tall screens that report no cutout are assumed to have one anyway.
    static constexpr float kForcedNotchRatio = 1.9f;
    static constexpr float kForcedNotchSize = 1.2f;
    // Only cutouts in the top 30 % of the screen push the interface down.
    static constexpr float kCutoutZone = 0.7f;
    // The notch of a listed phone on a system too old to report it, as a share of the view's height.
    static constexpr float kListedPhoneNotch = 0.05f;

    LocationType location = LocationType::Center;
    Engine::Vector3 offset = Engine::Vector3::Zero();
    bool ignoreNotch = false;
    // Found at the last placing (0 with ignoreNotch); the scrolls that reach the top extend by it.
    float notchHeight = 0.0f;
    // The local y of the last placing.
    float diffY = 0.0f;

    void Reposition();
    // The notch height in world units on this app's screen and device.
    float CheckAndroidNotch() const;
    // The same for any screen and device, with the view's height in world units.
    static float NotchHeightFor(const Engine::ScreenInfo& screen, const Engine::DeviceInfo& device,
                                float viewHeight);

protected:
    void OnStart() override;
    // Called after every placing.
    virtual void OnReposition() {}

private:
    Engine::Subscription _screenResize;
    bool _reportedNoCamera = false;
};

}  // namespace Interface
