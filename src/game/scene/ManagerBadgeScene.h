#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/scene/LayoutJson.h"

namespace Gameplay::Managers {
class ManagerGameplayView;
}

namespace Scenes {

// The manager badge of a workplace as its layout entry places it ("position", "activateY", "countdownY"):
// the plate that opens the managers, the character's five parts or the empty face, the booster button with
// its icon, video mark and countdown, the lock with its level, the shine and the hire mark.
class ManagerBadgeScene {
public:
    // workplace is the field or the farm the badge belongs to.
    static Gameplay::Managers::ManagerGameplayView& Build(Engine::Node& parent,
                                                          const LayoutJson::Json& layout,
                                                          Engine::Component& workplace, bool isFieldManager,
                                                          bool isFtuxManager);
};

}  // namespace Scenes
