#pragma once

#include <string>
#include <utility>

#include "game/offers/events/AdOffer.h"

namespace Interface::ConfigurableComponents::Events {

// One "ad_offer" report: the view's offer with the player's choice and the id of the variant offered.
struct AdOfferDetails : AdOffer {
    std::string chosenVariant;
    std::string offerId;

    AdOfferDetails(const AdOffer& offer, std::string chosenVariant, std::string offerId)
        : AdOffer(offer), chosenVariant(std::move(chosenVariant)), offerId(std::move(offerId)) {}
};

}  // namespace Interface::ConfigurableComponents::Events
