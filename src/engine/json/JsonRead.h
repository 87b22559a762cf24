#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonFieldError.h"

namespace Engine {

// Typed field reads where a missing key or a null keeps the value the code was compiled with.
enum class FieldRead { Read, Missing, WrongType };

namespace JsonDetail {

inline bool Mismatch(const char* expected, const Json& value, std::string& error) {
    error = std::string("expected ") + expected + ", found " + value.type_name();
    return false;
}

template <class T>
bool FitInteger(const Json& value, T& out, std::string& error) {
    constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
    // For 64-bit types max() rounds up to a power of two when converted, which is the first value out of
    // range.
    constexpr double kHigh = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (std::in_range<T>(v)) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        if (std::trunc(v) != v) {
            return Mismatch("an integer", value, error);
        }
        if (v >= kLow && v < kHigh) {
            out = static_cast<T>(v);
            return true;
        }
    } else {
        return Mismatch("an integer", value, error);
    }
    error = ToText(value) + " is out of range";
    return false;
}

// Reads value into out, or leaves out untouched and explains why in error.
template <class T>
bool ConvertValue(const Json& value, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return Mismatch("a boolean", value, error);
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return FitInteger(value, out, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return Mismatch("a number", value, error);
        }
        out = static_cast<T>(value.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return Mismatch("a string", value, error);
        }
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else {
        try {
            out = value.get<T>();
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
}

}  // namespace JsonDetail

// Does not throw for a wrong type: reports it and leaves out as it was.
template <class T>
FieldRead TryReadField(const Json& object, std::string_view key, T& out, std::string* error = nullptr) {
    if (object.is_null()) {
        return FieldRead::Missing;
    }
    std::string problem;
    if (!object.is_object()) {
        JsonDetail::Mismatch("an object holding the field", object, problem);
    } else {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            return FieldRead::Missing;
        }
        if (JsonDetail::ConvertValue(*it, out, problem)) {
            return FieldRead::Read;
        }
    }
    if (error != nullptr) {
        *error = std::move(problem);
    }
    return FieldRead::WrongType;
}

// Returns whether the field was read; a present value of the wrong type throws JsonFieldError, since the
// game's data files are expected to be valid.
template <class T>
bool ReadField(const Json& object, std::string_view key, T& out) {
    std::string problem;
    switch (TryReadField(object, key, out, &problem)) {
        case FieldRead::Read:
            return true;
        case FieldRead::Missing:
            return false;
        case FieldRead::WrongType:
            break;
    }
    throw JsonFieldError(std::string(key), problem);
}

}  // namespace Engine
