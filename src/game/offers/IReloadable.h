#pragma once

#include <functional>

#include "game/offers/events/AdOffer.h"

namespace Interface::ConfigurableComponents {

// What a component and its reward drive on the view holding them: the decision after each action, the
// view's grow and shrink, and the offer it reports.
class IReloadable {
public:
    virtual ~IReloadable() = default;
    virtual void Reload() = 0;
    virtual void SetVisibility(bool isVisible, std::function<void()> completion) = 0;
    virtual Events::AdOffer& Offer() = 0;
};

}  // namespace Interface::ConfigurableComponents
