#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/core/economy/FieldMath.h"
#include "game/interface/screens/StatisticsView.h"
#include "game/interface/screens/UpgradeRewardScreen.h"

namespace Gameplay::Farm {
class Field;
}

namespace Interface::Screens {

// One field's upgrades: the vegetable's price, the seeds, the crops and the work speed. The screen
// shows the field of the last open button tapped.
class FieldUpgradeScreen : public UpgradeRewardScreen<Core::Economy::FieldMath> {
public:
    Engine::Ref<StatisticsView> vegetablePrice;
    Engine::Ref<StatisticsView> seeds;
    Engine::Ref<StatisticsView> yields;
    Engine::Ref<StatisticsView> speedOfWork;

    Gameplay::Farm::Field* CurrentField() const { return _currentField.Get(); }
    // Moves the reload listeners and the buy-amount switch to the field's math.
    void SetCurrentField(Gameplay::Farm::Field* field);

    Core::Economy::FieldMath* MathParams() const override;
    std::string ScreenTitle() const override;

protected:
    void LoadData() override;

private:
    Engine::Ref<Gameplay::Farm::Field> _currentField;
};

}  // namespace Interface::Screens
