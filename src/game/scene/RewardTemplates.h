#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"

namespace Scenes {

// The offer rewards' templates, one per component type, from content/offer_rewards.json: what a window
// or a module puts in its rewardContainer for each type its variants name. The offline earnings are
// served by the reward that also pays the city.
class RewardTemplates {
public:
    using Templates = std::unordered_map<std::string, Engine::Scene::NodeTemplate>;
    static constexpr const char* kFileName = "offer_rewards.json";

    // Empty, with one line in errors, when the file cannot be read or a type's layout is broken.
    static Templates Load(const std::filesystem::path& contentFolder, std::vector<std::string>& errors);
    static Templates FromLayout(const nlohmann::ordered_json& layout);
};

}  // namespace Scenes
