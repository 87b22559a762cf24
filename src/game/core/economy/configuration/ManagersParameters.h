#pragma once

namespace Core::Economy::Configuration {

// The hire price curve of one managers collection.
struct ManagersParameters {
    double basePrice = 0;
    double growthRate = 0;

    friend bool operator==(const ManagersParameters&, const ManagersParameters&) = default;
};

}  // namespace Core::Economy::Configuration
