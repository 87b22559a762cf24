#pragma once

#include "engine/scene/Ref.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/scroll/VerticalElementScroll.h"

namespace Interface {

// The locations map's list: its end reaches further on screens taller than the reference layout, and
// less far below a notch that pushes the content down.
class LocationsMapScroll : public VerticalElementScroll {
public:
    Engine::Ref<InterfaceScreen> locationsScreen;
    // The map content's anchor, whose notch height lowers the content.
    Engine::Ref<InterfacePosition> container;

protected:
    void OnStart() override;
};

}  // namespace Interface
