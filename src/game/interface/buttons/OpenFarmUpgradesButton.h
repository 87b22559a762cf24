#pragma once

#include "game/interface/buttons/OpenUpgradesButton.h"

namespace Core::Economy {
class FarmMath;
}

namespace Interface::Buttons {

// The farm store's button to the farm upgrade screen.
class OpenFarmUpgradesButton : public OpenUpgradesButton {
protected:
    Core::Economy::UpgradableElementMath* Math() const override;
    void OnGameReady() override;
    void UpdateLevel() override;

private:
    Core::Economy::FarmMath* FarmMath() const;
};

}  // namespace Interface::Buttons
