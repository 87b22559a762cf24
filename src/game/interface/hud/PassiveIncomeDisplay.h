#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Core::Modules {
class BoostersModule;
}

namespace Interface {

class IFarmIncome;

// The farm's passive income per second with the ad boost in it, tinted and labelled while the ad boost
// runs.
class PassiveIncomeDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> income;
    Engine::Ref<Engine::TextRenderer> multiplier;
    // The income's source; when none is set, a registered farm income, else the economy's passive income.
    const IFarmIncome* source = nullptr;

    void Refresh();

protected:
    // Modules register after the scene is built, so they are taken at the first frame.
    void OnStart() override;

private:
    void OnGameReady();

    Core::Modules::BoostersModule* _boostersModule = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
