#pragma once

#include "engine/events/Event.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface::Buttons {

// A button that runs its owner's action after the tap reaction, unless it is disabled.
class ActionButton : public Button2D {
public:
    // Owners add their handlers, or Set one to replace whatever was bound.
    Engine::Event<> onTap;

    bool IsDisabled() const { return _isDisabled; }
    void SetDisabled(bool disabled) { _isDisabled = disabled; }

    void OnTap() override;

private:
    bool _isDisabled = false;
};

}  // namespace Interface::Buttons
