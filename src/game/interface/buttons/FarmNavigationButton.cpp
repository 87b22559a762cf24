/*
 * Runs the base navigation tap, closes the locations map if there is one, then switches the
 * interface away from the city.
 */
#include "game/interface/buttons/FarmNavigationButton.h"

#include "game/interface/framework/InterfaceModule.h"

namespace Interface::Buttons {

void FarmNavigationButton::OnTap() {
    NavigationButton::OnTap();
    if (auto* module = Interface()) {
        if (module->locationsMap.Get() != nullptr) {
            module->HideLocationsMap();
        }
        module->ControlCity(false);
    }
}

}  // namespace Interface::Buttons
