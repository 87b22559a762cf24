#pragma once

#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Core::Modules {

// General constants of the game's content: animation times, art shared across screens and gameplay
// tunings that are not remote values.
class ConfigModule {
public:
    static constexpr const char* kModuleName = "ConfigModule";

    float uiAnimationTime = 0.3f;
    // Star art by prestige number, from 0.
    std::vector<std::string> prestigeStars;
    std::string prestigeStarPlaceholder;
    // Booster icon by colour name, in content order.
    Engine::OrderedMap<std::string, std::string> boostersIcons;
    std::string boosterIconPlaceholder;
    // The effect objects and materials of a manager whose booster runs, by quality.
    Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> boosterEffects;
    Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> boosterEffectsTop;
    Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string> boosterMaterials;
    std::string defaultMaterial;
    // The effect objects named above, made by the scene from content/effects.json.
    Engine::OrderedMap<std::string, Engine::Scene::NodeTemplate> effectTemplates;
    std::string happyEmoji;
    std::string sadEmoji;
    std::string veryHappyEmoji;
    float employeeBoxMaxDistance = 0.5f;
    float boxJumpTime = 0.1f;
    float farmConveyorSpeed = 0.2f;
    float boxConveyorSpeed = 1.0f;
    Engine::Vector3 carBoxScale = Engine::Vector3::One();
    float minVegetableJumpDelta = 0.2f;
    float maxVegetableJumpDelta = 0.4f;
    float modalBackdropAlpha = 0.55f;
    Engine::Vector3 tabletScale = Engine::Vector3::One();
    // The ad network's key for this build (eight hexadecimal digits); the stand-ins ignore it.
    std::string adsApplicationKey;

    // A number outside the list is an error.
    const std::string& GetStarForPrestige(int prestigeNumber) const;
};

}  // namespace Core::Modules
