#pragma once

#include "game/interface/buttons/NavigationButton.h"

namespace Interface::Buttons {

// Back to the farm from the city or the map.
class FarmNavigationButton : public NavigationButton {
public:
    void OnTap() override;
};

}  // namespace Interface::Buttons
