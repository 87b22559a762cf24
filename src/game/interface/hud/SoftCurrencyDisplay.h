#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Core {
class SoftCurrency;
}
namespace Core::Modules {
class BoostersModule;
}

namespace Interface {

// The coins or dollars counter: the displayed amount, tinted and labelled with the global multiplier
// while a global booster runs.
class SoftCurrencyDisplay : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 2> AvailableCurrencies{"coins", "dollars"};

    Engine::Ref<Engine::TextRenderer> amount;
    Engine::Ref<Engine::TextRenderer> multiplier;
    std::string currency = "coins";

    void Refresh();
    // The ad boost is left out of the coins label in the city, where it does not raise the coins.
    float Divider() const;

protected:
    void OnStart() override;

private:
    Core::SoftCurrency* _softCurrency = nullptr;
    Core::Modules::BoostersModule* _boostersModule = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
