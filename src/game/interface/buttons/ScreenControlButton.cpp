/*
 * A tap walks copies of the two lists, hiding before showing, so a screen found in both gets its
 * Show last; refs whose screen is gone are skipped, and the sound and base reaction follow.
 */
#include "game/interface/buttons/ScreenControlButton.h"

#include "game/interface/buttons/TapFeedback.h"

namespace Interface::Buttons {

void ScreenControlButton::OnTap() {
    // Copies: a screen's handlers may edit these lists.
    const std::vector<Engine::Ref<InterfaceScreen>> hide = screensToHide;
    const std::vector<Engine::Ref<InterfaceScreen>> show = screensToShow;
    for (const auto& screen : hide) {
        if (InterfaceScreen* live = screen.Get()) {
            live->Hide();
        }
    }
    for (const auto& screen : show) {
        if (InterfaceScreen* live = screen.Get()) {
            live->Show();
        }
    }
    TapFeedback::PlayButtonClick();
    Button2D::OnTap();
}

}  // namespace Interface::Buttons
