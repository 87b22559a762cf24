#pragma once

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace Gameplay::Boosters {

// A running (or ended) booster: when it ends, on the device's clock, and how much time it had left when it
// was last started or extended (its full length), so a clock set back cannot stretch it.
class BoosterState {
public:
    BoosterState() = default;
    explicit BoosterState(float minutes)
        : endDate(Engine::DateTime::Now().AddMinutes(minutes)), fullMinutes(minutes) {}
    explicit BoosterState(Engine::DateTime end) : endDate(end) {}

    Engine::DateTime endDate;
    // 0 when unknown (a state saved before it was kept): then the end date stands as saved.
    double fullMinutes = 0.0;

    // The end held to at most the full length from now.
    Engine::DateTime EndDate() const {
        const Engine::DateTime now = Engine::DateTime::Now();
        if (fullMinutes <= 0.0 || endDate <= now) {
            return endDate;
        }
        const Engine::DateTime latest = now.AddMinutes(fullMinutes);
        return endDate < latest ? endDate : latest;
    }
    // Writes the held end back; true when it moved.
    bool CapEndDate() {
        const Engine::DateTime capped = EndDate();
        if (capped == endDate) {
            return false;
        }
        endDate = capped;
        return true;
    }

    bool IsActive() const { return endDate > Engine::DateTime::Now(); }
    Engine::TimeSpan TimeLeft() const { return EndDate() - Engine::DateTime::Now(); }
    // Extends a running booster from its end; an ended one starts again from now.
    void AddMinutes(float minutes) {
        const Engine::DateTime now = Engine::DateTime::Now();
        endDate = (IsActive() ? EndDate() : now).AddMinutes(minutes);
        fullMinutes = (endDate - now).TotalMinutes();
    }
};

inline void to_json(nlohmann::ordered_json& json, const BoosterState& state) {
    json = nlohmann::ordered_json{{"endDate", state.endDate.Ticks()}, {"fullMinutes", state.fullMinutes}};
}
inline void from_json(const nlohmann::ordered_json& json, BoosterState& state) {
    state.endDate = Engine::DateTime::FromTicks(json.value("endDate", std::int64_t{0}));
    state.fullMinutes = json.value("fullMinutes", 0.0);
}

}  // namespace Gameplay::Boosters
