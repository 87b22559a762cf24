#pragma once

#include <memory>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/gameplay/managers/IHasManager.h"

namespace Core::Economy {
class FarmMath;
}

namespace Gameplay::Farm {

// The farm building: the store of coins the tractor unloads and the cartons are packed from, and the farm's
// level math and managers.
class Farm : public Engine::Component, public Managers::IHasManager {
public:
    static constexpr const char* kCollectionKey = "tractor_managers";
    static constexpr const char* kAssignedManagerKey = "farm_manager";

    Engine::Ref<Engine::TextRenderer> coinsDisplay;

    Farm();
    ~Farm() override;

    // Kept per location; written without a sync, it changes with every unload and carton.
    double Coins() const;
    void SetCoins(double value);

    // From the config check on; null before.
    Core::Economy::FarmMath* MathParams() const { return _math.get(); }
    std::string ManagersWindowHeader() const override;
    int Level() const override;

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void BuildManagersAndMath();
    void RefreshText();

    std::unique_ptr<Core::Economy::FarmMath> _math;
    Engine::Subscription _configChecked;
    Engine::Subscription _locationChange;
};

}  // namespace Gameplay::Farm
