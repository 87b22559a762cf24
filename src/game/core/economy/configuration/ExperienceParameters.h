#pragma once

#include "engine/json/OrderedMap.h"
#include "game/core/enums/ExperienceActivity.h"

namespace Core::Economy::Configuration {

// The rank pacing and the experience each activity earns; the compiled values stand until the remote
// ones are parsed.
struct ExperienceParameters {
    int maxExperiencePoints = 1000;
    int minRankSeconds = 100;
    float passiveBonusDivisor = 5;
    float maxPassiveExperience = 10;
    Engine::OrderedMap<Enums::ExperienceActivity, float> activities{
        {Enums::ExperienceActivity::Upgrade, 4.0f},
        {Enums::ExperienceActivity::FieldPurchase, 30.0f},
        {Enums::ExperienceActivity::LocationPurchase, 150.0f},
        {Enums::ExperienceActivity::CartonTap, 3.0f},
        {Enums::ExperienceActivity::VegetableHarvest, 0.3f},
    };

    friend bool operator==(const ExperienceParameters&, const ExperienceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
