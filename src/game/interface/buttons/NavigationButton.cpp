/*
 * Forwards a tap to the base button first and then to the listeners of OnTapAction. It also finds
 * the interface module for subclasses: a null result is not kept, so Interface looks again until
 * the module exists.
 */
#include "game/interface/buttons/NavigationButton.h"

#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface::Buttons {

void NavigationButton::OnCreate() {
    Button2D::OnCreate();
    _interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
}

Core::Modules::InterfaceModule* NavigationButton::Interface() const {
    // The scene is built before the modules are registered.
    if (_interfaceModule == nullptr) {
        _interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    }
    return _interfaceModule;
}

void NavigationButton::OnTap() {
    Button2D::OnTap();
    OnTapAction.Raise();
}

}  // namespace Interface::Buttons
