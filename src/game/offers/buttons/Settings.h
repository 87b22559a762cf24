/*
 * Carries one button's configuration between JSON and the offer code, using the same keys for
 * reading and writing. The fields are optional, so an absent value stays distinct from an empty
 * text or a zero.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "game/offers/OfferJson.h"

namespace Interface::ConfigurableComponents::Buttons {

// One button of an offer variant: its type, the caption key (cancel and claim) and the diamond price.
struct Settings {
    std::optional<std::string> type;
    std::optional<std::string> caption;
    std::optional<double> amount;

    // Compares field by field: an unset amount differs from an amount of 0.
    friend bool operator==(const Settings&, const Settings&) = default;
};

inline void to_json(Engine::Json& json, const Settings& settings) {
    json = Engine::Json::object();
    OfferJson::Write(json, "type", settings.type);
    OfferJson::Write(json, "caption", settings.caption);
    OfferJson::Write(json, "amount", settings.amount);
}

inline void from_json(const Engine::Json& json, Settings& settings) {
    // Tested before the reads, so a number or an array in place of the object is reported with the
    // type that was found.
    if (!json.is_object()) {
        throw Engine::JsonFieldError("buttons", std::string("expected an object, found ") + json.type_name());
    }
    OfferJson::Read(json, "type", settings.type);
    OfferJson::Read(json, "caption", settings.caption);
    OfferJson::Read(json, "amount", settings.amount);
}

}  // namespace Interface::ConfigurableComponents::Buttons
