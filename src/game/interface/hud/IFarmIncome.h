#pragma once

#include "engine/events/Event.h"

namespace Interface {

// The farm's passive income per second and its change, as the farm income counter reads them; whoever
// keeps the farm's passive income registers itself as this module.
class IFarmIncome {
public:
    static constexpr const char* kModuleName = "FarmIncome";

    virtual ~IFarmIncome() = default;
    virtual double PassiveIncome() const = 0;
    virtual Engine::Event<>& OnPassiveIncomeChange() const = 0;
};

}  // namespace Interface
