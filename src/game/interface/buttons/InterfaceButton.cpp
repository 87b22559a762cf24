/*
 * A press runs the subclass's OnButtonClick before listeners of onButtonClicked hear of it.
 */
#include "game/interface/buttons/InterfaceButton.h"

namespace Interface::Buttons {

void InterfaceButton::OnPointerDown(const Engine::PointerEventData&) {
    OnButtonClick();
    onButtonClicked.Raise();
}

}  // namespace Interface::Buttons
