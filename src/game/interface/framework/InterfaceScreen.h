#pragma once

#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/interface/framework/InterfaceElement.h"

namespace Core::Modules {
class InterfaceModule;
}

namespace Interface {

// A modal window of the game: opens by growing from nothing to its target scale on top of the screen
// stack, closes by shrinking back, and brings its elements along.
class InterfaceScreen : public Engine::Component {
public:
    // Opens at scale 1 instead of the camera module's target scale.
    bool tabletFullscreen = false;
    // A press on the backdrop closes this screen.
    bool backdropCanClose = false;
    std::vector<Engine::Ref<InterfaceElement>> screenElements;

    // Raised on every assignment of IsVisible, with the new value. False also means "sent to the
    // background", so listeners that care about a close test IsVisible and the stack.
    Engine::Event<bool> OnVisibilityChange;

    bool IsVisible() const { return _isVisible; }

    virtual void Show() { Show(nullptr); }
    virtual void Hide() { Hide(nullptr); }
    virtual void Initialize();

    // The callback runs when the grow animation ends; nothing at all happens for a stacked screen.
    void Show(std::function<void()> onAnimationFinished);
    // The callback runs when the shrink ends, before the screen is deactivated; nothing at all happens
    // for a screen that is not visible.
    void Hide(std::function<void()> onAnimationFinished);
    // The stack's moves: shrink but stay active below a new top, and grow back when it leaves.
    void HideToBackground();
    void ShowFromBackground();

    Engine::Vector3 TargetScale() const;

private:
    void SetIsVisible(bool visible);
    Core::Modules::InterfaceModule* Module();
    // Every open or close first kills the animation still running from the one before, so that a shrink
    // begun by a close never deactivates a screen that has opened again meanwhile.
    void Animate(Engine::Vector3 scale, std::function<void()> onComplete);

    Core::Modules::InterfaceModule* _interfaceModule = nullptr;
    bool _isVisible = false;
    Engine::TweenHandle _animation;
};

}  // namespace Interface
