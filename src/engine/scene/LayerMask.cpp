/*
 * Looks layers up by name or number in one small table and combines names into a bit mask.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 9> kLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore CastRay", 2},
    {"UI", 5},
    {"City", 8},
    {"FieldConveyor", 9},
    {"Field", 10},
    {"StageScrollIgnore", 11},
    {"Locations", 12},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : kLayers) {
        if (layerName == name) {
            return layer;
        }
    }
    // Zero cannot mean unknown, as it is the number of "Default".
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& [layerName, index] : kLayers) {
        if (index == layer) {
            return layerName;
        }
    }
    // Numbers missing from the table, such as 3, give an empty view.
    return {};
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names add nothing, and -1 must not reach the shift. "UI" and "City" give bits 5
        // and 8, so 32 + 256 = 288.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace Engine
