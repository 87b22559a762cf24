#pragma once

#include <functional>
#include <memory>

#include "engine/events/Subscription.h"

namespace Interface::Buttons {
class Button2D;
}

namespace Core::Modules {

// A one-shot tutorial hook on a button's tutorial tap: the next tap runs the reaction once, a tap of the
// paired button first abandons it, and the next state reset drops it. However it ends, all of its hooks go
// together, and the owner is told so that it can let the binding go.
class TutorialBinding {
public:
    using Ended = std::function<void(const TutorialBinding&)>;

    // paired may be null. The reaction runs after the binding has ended, so it may bind the same button anew.
    static std::shared_ptr<TutorialBinding> Make(Interface::Buttons::Button2D& button,
                                                 Interface::Buttons::Button2D* paired,
                                                 std::function<void()> reaction, Ended onEnd);

    TutorialBinding(const TutorialBinding&) = delete;
    TutorialBinding& operator=(const TutorialBinding&) = delete;

    bool Active() const { return _active; }
    // Drops every hook; a second call does nothing.
    void End();

private:
    TutorialBinding(std::function<void()> reaction, Ended onEnd)
        : _reaction(std::move(reaction)), _onEnd(std::move(onEnd)) {}

    void Fire();

    std::function<void()> _reaction;
    Ended _onEnd;
    Engine::Subscription _tap;
    Engine::Subscription _pairedTap;
    Engine::Subscription _reset;
    bool _active = true;
};

}  // namespace Core::Modules
