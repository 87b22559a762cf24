#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Interface::Buttons {
class Button2D;
}

namespace Core::Modules {

// Sits on a tutorial arrow's root: the arrow goes at its button's next tutorial tap or at the next state
// reset, and its hooks go with it however it ends (destroyed by its caller or with its button).
class TutorialArrow : public Engine::Component {
public:
    void Follow(Interface::Buttons::Button2D& button);

protected:
    void OnRemove() override;

private:
    void DestroyArrow();

    Engine::Subscription _tap;
    Engine::Subscription _reset;
};

}  // namespace Core::Modules
