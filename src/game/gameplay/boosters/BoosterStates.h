#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/InvariantNumber.h"
#include "game/gameplay/boosters/BoosterState.h"

namespace Gameplay::Boosters {

// Running and ended boosters keyed by multiplier, in the order they were first used.
struct BoosterStates {
    std::vector<std::pair<float, BoosterState>> entries;

    BoosterState* Find(float multiplier) {
        for (auto& [key, state] : entries) {
            if (key == multiplier) {
                return &state;
            }
        }
        return nullptr;
    }
};

// Saved as an object whose keys are the multipliers' invariant text.
inline void to_json(nlohmann::ordered_json& json, const BoosterStates& states) {
    json = nlohmann::ordered_json::object();
    for (const auto& [multiplier, state] : states.entries) {
        json[Engine::InvariantNumber::ToString(multiplier)] = state;
    }
}
inline void from_json(const nlohmann::ordered_json& json, BoosterStates& states) {
    states.entries.clear();
    for (const auto& [key, value] : json.items()) {
        if (auto multiplier = Engine::InvariantNumber::TryParseFloat(key)) {
            states.entries.emplace_back(*multiplier, value.get<BoosterState>());
        }
    }
}

}  // namespace Gameplay::Boosters
