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

class ICityIncome;

// The city's highest passive income per second, as the farm's counter shows its own; without a city in
// the scene it shows nothing.
class CityPassiveIncomeDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> income;
    Engine::Ref<Engine::TextRenderer> multiplier;

    void Refresh();

protected:
    // Modules register after the scene is built, so they are taken at the first frame.
    void OnStart() override;

private:
    ICityIncome* _manager = nullptr;
    Core::Modules::BoostersModule* _boostersModule = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
