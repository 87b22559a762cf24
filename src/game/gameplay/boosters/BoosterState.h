#pragma once

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace Gameplay::Boosters {

// A running (or ended) booster: when it ends, on the device's clock.
class BoosterState {
public:
    BoosterState() = default;
    explicit BoosterState(float minutes) : endDate(Engine::DateTime::Now().AddMinutes(minutes)) {}
    explicit BoosterState(Engine::DateTime end) : endDate(end) {}

    Engine::DateTime endDate;

    bool IsActive() const { return endDate > Engine::DateTime::Now(); }
    Engine::TimeSpan TimeLeft() const { return endDate - Engine::DateTime::Now(); }
    // Extends a running booster from its end; an ended one starts again from now.
    void AddMinutes(float minutes) {
        endDate = (IsActive() ? endDate : Engine::DateTime::Now()).AddMinutes(minutes);
    }
};

inline void to_json(nlohmann::ordered_json& json, const BoosterState& state) {
    json = nlohmann::ordered_json{{"endDate", state.endDate.Ticks()}};
}
inline void from_json(const nlohmann::ordered_json& json, BoosterState& state) {
    state.endDate = Engine::DateTime::FromTicks(json.value("endDate", std::int64_t{0}));
}

}  // namespace Gameplay::Boosters
