#pragma once

#include "engine/events/Event.h"
#include "game/interface/buttons/Button2D.h"

namespace Core::Modules {
class InterfaceModule;
}

namespace Interface::Buttons {

// A button of the bottom bar: after its tap reaction it tells the bar, which rearranges itself before the
// view changes.
class NavigationButton : public Button2D {
public:
    Engine::Event<> OnTapAction;

    void OnTap() override;

protected:
    void OnCreate() override;
    Core::Modules::InterfaceModule* Interface() const;

private:
    mutable Core::Modules::InterfaceModule* _interfaceModule = nullptr;
};

}  // namespace Interface::Buttons
