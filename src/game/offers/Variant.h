/*
 * Holds one offer record and converts it to and from JSON with the same eight keys in both
 * directions. Each field is optional, so a value that was left out stays distinct from one given
 * as empty or zero, which laying a variant over its preset depends on.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/offers/OfferJson.h"
#include "game/offers/buttons/Settings.h"

namespace Interface::ConfigurableComponents {

// One offer as the remote JSON describes it: its type and name, look, texts, buttons and what it pays.
template <class T>
struct Variant {
    std::optional<std::string> type;
    std::optional<std::string> name;
    std::optional<std::string> color;
    std::optional<float> delay;
    std::optional<std::string> title;
    std::optional<std::string> description;
    // No list and an empty list differ: the first is written as null, the second as [].
    std::optional<std::vector<Buttons::Settings>> buttons;
    std::optional<T> details;

    // Compares field by field, so T and Buttons::Settings need an equality operator of their own.
    friend bool operator==(const Variant&, const Variant&) = default;
};

// Starts from a fresh object, so nothing the target held before survives.
template <class T>
void to_json(Engine::Json& json, const Variant<T>& variant) {
    json = Engine::Json::object();
    OfferJson::Write(json, "type", variant.type);
    OfferJson::Write(json, "name", variant.name);
    OfferJson::Write(json, "color", variant.color);
    OfferJson::Write(json, "delay", variant.delay);
    OfferJson::Write(json, "title", variant.title);
    OfferJson::Write(json, "description", variant.description);
    OfferJson::Write(json, "buttons", variant.buttons);
    OfferJson::Write(json, "details", variant.details);
}

// Keys that are absent reset their field, so a reused variant keeps no old values. A wrong type
// throws midway, leaving the earlier fields already replaced; the target is not to be used after
// that.
template <class T>
void from_json(const Engine::Json& json, Variant<T>& variant) {
    if (!json.is_object()) {
        throw Engine::JsonFieldError("variant", std::string("expected an object, found ") + json.type_name());
    }
    OfferJson::Read(json, "type", variant.type);
    OfferJson::Read(json, "name", variant.name);
    OfferJson::Read(json, "color", variant.color);
    OfferJson::Read(json, "delay", variant.delay);
    OfferJson::Read(json, "title", variant.title);
    OfferJson::Read(json, "description", variant.description);
    OfferJson::Read(json, "buttons", variant.buttons);
    OfferJson::Read(json, "details", variant.details);
}

}  // namespace Interface::ConfigurableComponents
