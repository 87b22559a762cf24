/*
 * Keeps the target's layer for an arrow when it is the city's or the interface's, and falls back
 * to the world layer otherwise.
 */
#include "game/tutorials/TutorialArrowLayer.h"

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"

namespace Core::Modules {

int TutorialArrowLayer::For(const Engine::Node& target) {
    const int layer = target.Layer();
    if (layer == Engine::LayerMask::NameToLayer(kCityLayer) ||
        layer == Engine::LayerMask::NameToLayer(kInterfaceLayer)) {
        return layer;
    }
    return Engine::LayerMask::NameToLayer(kWorldLayer);
}

}  // namespace Core::Modules
