#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

// The fixed table of node layers (0..31) and the bit masks cameras and point casts filter with.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kEverything = ~0u;

    // -1 for a name not in the table.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string_view LayerToName(int layer);
    // Unknown names add nothing to the mask.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u) != 0;
    }
};

}  // namespace Engine
