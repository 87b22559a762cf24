/*
 * Stores the layer's name together with the order resolved from it, so the two change together.
 */
#include "engine/scene/TextRenderer.h"

#include "engine/scene/SortingLayer.h"

namespace Engine {

void TextRenderer::SetSortingLayerName(std::string_view name) {
    _sortingLayerName = std::string(name);
    _sortingLayerOrder = SortingLayer::Resolve(name);
}

}  // namespace Engine
