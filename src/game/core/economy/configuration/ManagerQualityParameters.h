#pragma once

namespace Core::Economy::Configuration {

// What a manager quality means: booster minutes, cooldown minutes and the chance of drawing it.
struct ManagerQualityParameters {
    float duration = 0;
    float cooldown = 0;
    float chance = 0;

    friend bool operator==(const ManagerQualityParameters&, const ManagerQualityParameters&) = default;
};

}  // namespace Core::Economy::Configuration
