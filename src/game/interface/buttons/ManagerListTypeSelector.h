#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/interface/buttons/ActionButton.h"

namespace Interface::Buttons {

// A tab of the managers list: one booster type, raised above the others while it is the one shown.
class ManagerListTypeSelector : public ActionButton {
public:
    std::string activeSprite;
    std::string inactiveSprite;
    Engine::Ref<Engine::SpriteRenderer> stateRenderer;
    Engine::Ref<Engine::SpriteRenderer> iconRenderer;

    void SetState(const std::string& icon, bool isActive);
};

}  // namespace Interface::Buttons
