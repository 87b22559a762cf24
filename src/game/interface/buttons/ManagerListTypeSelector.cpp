/*
 * Switches a tab's background and icon between the shown and the resting look. A shown tab draws
 * at 25 and 30, above a resting one's 5 and 15, with the icon over its background in both.
 */
#include "game/interface/buttons/ManagerListTypeSelector.h"

namespace Interface::Buttons {

void ManagerListTypeSelector::SetState(const std::string& icon, bool isActive) {
    if (Engine::SpriteRenderer* state = stateRenderer.Get()) {
        state->sprite = isActive ? activeSprite : inactiveSprite;
        state->sortingOrder = isActive ? 25 : 5;
    }
    if (Engine::SpriteRenderer* picture = iconRenderer.Get()) {
        picture->sprite = icon;
        picture->sortingOrder = isActive ? 30 : 15;
    }
}

}  // namespace Interface::Buttons
