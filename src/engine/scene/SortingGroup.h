#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

// Makes its node's subtree sort as one unit at the group's sorting layer and order; inside the group the
// renderers keep their own order.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;

    // An unknown name is kept but sorts as "Default", with a warning.
    void SetSortingLayerName(std::string_view name);
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    int SortingLayerOrder() const { return _sortingLayerOrder; }

private:
    std::string _sortingLayerName = "Default";
    int _sortingLayerOrder = 0;
};

}  // namespace Engine
