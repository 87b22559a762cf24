#pragma once

#include <optional>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonRead.h"

namespace Interface::ConfigurableComponents {

// The nullable fields of the offer records: a missing key or a null reads as no value, a value of the
// wrong type throws Engine::JsonFieldError, and every field is written, absent ones as null, so that a
// merge can tell a field that was given from one that was not.
class OfferJson {
public:
    template <class T>
    static void Read(const Engine::Json& object, std::string_view key, std::optional<T>& out) {
        T value{};
        if (Engine::ReadField(object, key, value)) {
            out = std::move(value);
        } else {
            out.reset();
        }
    }

    template <class T>
    static void Write(Engine::Json& object, const char* key, const std::optional<T>& value) {
        if (value) {
            object[key] = *value;
        } else {
            object[key] = nullptr;
        }
    }
};

}  // namespace Interface::ConfigurableComponents
