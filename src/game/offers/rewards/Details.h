#pragma once

#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "game/offers/OfferJson.h"

namespace Interface::ConfigurableComponents::Rewards {

// What an offer pays: an amount in the reward kind's unit, a multiplier, a booster's minutes, and the
// product sold for it.
struct Details {
    std::optional<double> amount;
    std::optional<int> multiplier;
    std::optional<int> duration;
    std::optional<std::string> iap;

    friend bool operator==(const Details&, const Details&) = default;
};

inline void to_json(Engine::Json& json, const Details& details) {
    json = Engine::Json::object();
    OfferJson::Write(json, "amount", details.amount);
    OfferJson::Write(json, "multiplier", details.multiplier);
    OfferJson::Write(json, "duration", details.duration);
    OfferJson::Write(json, "iap", details.iap);
}

inline void from_json(const Engine::Json& json, Details& details) {
    if (!json.is_object()) {
        throw Engine::JsonFieldError("details", std::string("expected an object, found ") + json.type_name());
    }
    OfferJson::Read(json, "amount", details.amount);
    OfferJson::Read(json, "multiplier", details.multiplier);
    OfferJson::Read(json, "duration", details.duration);
    OfferJson::Read(json, "iap", details.iap);
}

}  // namespace Interface::ConfigurableComponents::Rewards
