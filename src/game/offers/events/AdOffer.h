#pragma once

#include <string>
#include <utility>

namespace Interface::ConfigurableComponents::Events {

// What a view tells analytics about its offer: when it showed, its name, whether the player caught it in
// flight, how it appeared and what set it off.
struct AdOffer {
    int timestamp = 0;
    std::string offerName;
    std::string catched;
    std::string type;
    std::string triggerId;

    AdOffer() = default;
    AdOffer(int timestamp, std::string offerName, std::string catched, std::string type,
            std::string triggerId)
        : timestamp(timestamp),
          offerName(std::move(offerName)),
          catched(std::move(catched)),
          type(std::move(type)),
          triggerId(std::move(triggerId)) {}
    AdOffer(std::string offerName, std::string catched, std::string type, std::string triggerId)
        : AdOffer(0, std::move(offerName), std::move(catched), std::move(type), std::move(triggerId)) {}
    // The trigger is the offer itself.
    AdOffer(const std::string& offerName, std::string catched, std::string type)
        : AdOffer(0, offerName, std::move(catched), std::move(type), offerName) {}
};

}  // namespace Interface::ConfigurableComponents::Events
