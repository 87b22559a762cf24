/*
 * Adapts the shared upgrade screen to the farm: the base template works on FarmMath, the overrides
 * supply the farm's math, title and rows, and each row is an optional scene reference that is
 * skipped when unset.
 */
#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "game/core/economy/FarmMath.h"
#include "game/interface/screens/StatisticsView.h"
#include "game/interface/screens/UpgradeRewardScreen.h"

namespace Gameplay::Farm {
class Farm;
}

namespace Interface::Screens {

// The farm's upgrades: the tractor's transport and speed, the store's loading and the cartons.
class FarmUpgradeScreen : public UpgradeRewardScreen<Core::Economy::FarmMath> {
public:
    Engine::Ref<StatisticsView> transport;
    Engine::Ref<StatisticsView> capacity;
    Engine::Ref<StatisticsView> speed;
    Engine::Ref<StatisticsView> loadingSpeed;
    Engine::Ref<StatisticsView> cartonCapacity;

    void Initialize() override;
    Core::Economy::FarmMath* MathParams() const override;
    std::string ScreenTitle() const override;

protected:
    void LoadData() override;
    void OnRemove() override;

private:
    // Set in Initialize and read through Get at each use, which may give null.
    Engine::Ref<Gameplay::Farm::Farm> _farm;
    Engine::Subscription _capacityRow;
};

}  // namespace Interface::Screens
