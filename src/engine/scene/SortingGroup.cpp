/*
 * Stores the layer name as given and resolves its draw order once, up front.
 */
#include "engine/scene/SortingGroup.h"

#include "engine/scene/SortingLayer.h"

namespace Engine {

void SortingGroup::SetSortingLayerName(std::string_view name) {
    _sortingLayerName = std::string(name);
    _sortingLayerOrder = SortingLayer::Resolve(name);
}

}  // namespace Engine
