#pragma once

namespace Gameplay::Boosters {

// A global income booster as held, offered or granted: a multiplier for a number of minutes.
struct Booster {
    float multiplier = 0;
    float duration = 0;

    Booster() = default;
    Booster(float multiplierValue, float durationMinutes)
        : multiplier(multiplierValue), duration(durationMinutes) {}

    friend bool operator==(const Booster&, const Booster&) = default;
};

}  // namespace Gameplay::Boosters
