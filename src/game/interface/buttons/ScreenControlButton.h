#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/interface/buttons/Button2D.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface::Buttons {

// A button that closes some screens and opens others.
class ScreenControlButton : public Button2D {
public:
    std::vector<Engine::Ref<InterfaceScreen>> screensToShow;
    std::vector<Engine::Ref<InterfaceScreen>> screensToHide;

    // Hides, then shows, then clicks, then the base reaction, which clicks again unless disableSound.
    void OnTap() override;
};

}  // namespace Interface::Buttons
