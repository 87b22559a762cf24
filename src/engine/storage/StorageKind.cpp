/*
 * Translates storage kinds to the names used in save files and back, both through one table, so
 * the two directions agree.
 */
#include "engine/storage/StorageKind.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// A new kind needs a row here and a larger count; without the row it is named "unknown", which
// ParseStorageKind does not accept.
constexpr std::array<std::pair<StorageKind, std::string_view>, 9> kNames = {{
    {StorageKind::Bool, "bool"},
    {StorageKind::Int32, "int32"},
    {StorageKind::Int64, "int64"},
    {StorageKind::Float, "float"},
    {StorageKind::Double, "double"},
    {StorageKind::String, "string"},
    {StorageKind::Date, "date"},
    {StorageKind::Enum, "enum"},
    {StorageKind::Json, "json"},
}};

}  // namespace

std::string_view StorageKindName(StorageKind kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) {
            return name;
        }
    }
    return "unknown";
}

std::optional<StorageKind> ParseStorageKind(std::string_view name) {
    for (const auto& [kind, n] : kNames) {
        if (n == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
