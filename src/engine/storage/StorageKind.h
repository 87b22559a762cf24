#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace Engine {

// The kinds of value a save file stores, each written under its name so a read can check it.
enum class StorageKind { Bool, Int32, Int64, Float, Double, String, Date, Enum, Json };

// The version written at the top of every save file.
constexpr int kSaveFileFormatVersion = 1;

std::string_view StorageKindName(StorageKind kind);
std::optional<StorageKind> ParseStorageKind(std::string_view name);

// The kind a C++ type is stored as; records, lists and maps go through to_json/from_json.
template <class T>
constexpr StorageKind StorageKindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Json> || std::is_same_v<U, nlohmann::json>) {
        return StorageKind::Json;
    } else if constexpr (std::is_same_v<U, bool>) {
        return StorageKind::Bool;
    } else if constexpr (std::is_enum_v<U>) {
        return StorageKind::Enum;
    } else if constexpr (std::is_integral_v<U>) {
        static_assert(std::is_signed_v<U> && (sizeof(U) == 4 || sizeof(U) == 8),
                      "whole numbers are stored as int32_t or int64_t");
        return sizeof(U) == 4 ? StorageKind::Int32 : StorageKind::Int64;
    } else if constexpr (std::is_floating_point_v<U>) {
        static_assert(sizeof(U) <= sizeof(double), "long double is not stored");
        return std::is_same_v<U, float> ? StorageKind::Float : StorageKind::Double;
    } else if constexpr (std::is_same_v<U, DateTime>) {
        return StorageKind::Date;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return StorageKind::String;
    } else {
        return StorageKind::Json;
    }
}

}  // namespace Engine
