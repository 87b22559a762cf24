#pragma once

#include "engine/scene/Ref.h"
#include "game/interface/buttons/OpenUpgradesButton.h"

namespace Gameplay::Farm {
class Field;
}

namespace Interface::Buttons {

// A field's button to the field upgrade screen, which it points at its field before opening.
class OpenFieldUpgradesButton : public OpenUpgradesButton {
public:
    Engine::Ref<Gameplay::Farm::Field> field;

    void OpenUpgrades();

protected:
    void OnStart() override;
    Core::Economy::UpgradableElementMath* Math() const override;
    void OnGameReady() override;
    void UpdateLevel() override;
};

}  // namespace Interface::Buttons
