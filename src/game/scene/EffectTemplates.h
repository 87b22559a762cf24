#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/scene/EffectsContent.h"

namespace Core::Modules {
class PoolModule;
}

namespace Scenes {

// Makes the effect templates from their content and gives every pool of the game its container.
class EffectTemplates {
public:
    static Engine::Scene::NodeTemplate Burst(std::string name, const EffectsContent::Burst& burst);
    static Engine::Scene::NodeTemplate FloatingAmount(std::string name,
                                                      const EffectsContent::FloatingText& text);
    static Engine::Scene::NodeTemplate VegetablePopUp(const EffectsContent::VegetablePopUp& popUp);
    // Neither flag: the amounts go to the displayed diamonds.
    static Engine::Scene::NodeTemplate CurrencyFlight(std::string name,
                                                      const EffectsContent::CurrencyFlight& flight,
                                                      bool isBox, bool isCoins, bool isDollars);
    // The glow drawn under a manager badge while its booster runs; it stays until the badge removes it.
    static Engine::Scene::NodeTemplate BoosterAura(std::string name, const EffectsContent::BoosterAura& aura);
    // The dollar amount that rises over a city shop.
    static Engine::Scene::NodeTemplate DollarsPopUp(const EffectsContent::FloatingText& text);

    // Containers under root for the sixteen pools (the two floating amounts share one) and the templates
    // of the effects; the gameplay and currency-flight templates come with their own objects.
    static void SetUpPools(Core::Modules::PoolModule& pools, Engine::Node& root,
                           const EffectsContent& content);
};

}  // namespace Scenes
