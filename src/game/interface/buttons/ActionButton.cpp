/*
 * Runs the common tap reaction before raising onTap, and does neither while the button is
 * disabled.
 */
#include "game/interface/buttons/ActionButton.h"

namespace Interface::Buttons {

void ActionButton::OnTap() {
    if (_isDisabled) {
        return;
    }
    Button2D::OnTap();
    onTap.Raise();
}

}  // namespace Interface::Buttons
