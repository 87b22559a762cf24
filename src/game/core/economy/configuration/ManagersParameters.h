#pragma once

namespace Core::Economy::Configuration {

// The hire price curve of one managers collection.
struct ManagersParameters {
    double basePrice = 0;
    double growthRate = 0;
};

}  // namespace Core::Economy::Configuration
