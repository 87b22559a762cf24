#pragma once

#include <cstddef>
#include <functional>

#include <nlohmann/json.hpp>

namespace Gameplay::Boosters {

// A booster the player holds: an income multiplier for a number of minutes.
struct Booster {
    float multiplier = 0.0f;
    float duration = 0.0f;

    Booster() = default;
    Booster(float m, float d) : multiplier(m), duration(d) {}

    bool operator==(const Booster&) const = default;
    // Larger multipliers first, then longer durations first.
    bool SortsBefore(const Booster& other) const {
        if (multiplier != other.multiplier) {
            return multiplier > other.multiplier;
        }
        return duration > other.duration;
    }
};

struct BoosterHash {
    std::size_t operator()(const Booster& b) const {
        return (std::hash<float>{}(b.multiplier) * 397u) ^ std::hash<float>{}(b.duration);
    }
};

inline void to_json(nlohmann::ordered_json& json, const Booster& b) {
    json = nlohmann::ordered_json{{"multiplier", b.multiplier}, {"duration", b.duration}};
}
inline void from_json(const nlohmann::ordered_json& json, Booster& b) {
    b.multiplier = json.value("multiplier", 0.0f);
    b.duration = json.value("duration", 0.0f);
}

}  // namespace Gameplay::Boosters
