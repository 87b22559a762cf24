#pragma once

#include "engine/events/Event.h"

namespace Interface {

// The city's highest passive income per second and its change, as the city income counter reads them;
// the city's manager implements it.
class ICityIncome {
public:
    virtual ~ICityIncome() = default;
    virtual double MaxPassiveIncome() const = 0;
    virtual Engine::Event<>& OnMaxPassiveIncomeChange() = 0;
};

}  // namespace Interface
