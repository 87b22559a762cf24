#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SortingLayer.h"

namespace Engine {

// The sorting layer and order that renderers and sorting groups share; the layer's order is resolved once.
class SortingLayerMember {
public:
    int sortingOrder = 0;

    // An unknown name is kept but sorts as "Default", with a warning.
    void SetSortingLayerName(std::string_view name) {
        _sortingLayerName = std::string(name);
        _sortingLayerOrder = SortingLayer::Resolve(name);
    }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    int SortingLayerOrder() const { return _sortingLayerOrder; }

private:
    std::string _sortingLayerName = "Default";
    int _sortingLayerOrder = 0;
};

}  // namespace Engine
