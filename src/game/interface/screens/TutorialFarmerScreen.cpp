/*
 * Puts a text into the farmer's speech and shows the screen; the welcome message also checks and
 * sets a flag on the interface module, so later calls return early.
 */
#include "game/interface/screens/TutorialFarmerScreen.h"

#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {

void TutorialFarmerScreen::SetTextAndShow(const std::string& text) {
    if (Engine::TextRenderer* live = explanation.Get()) {
        live->text = text;
    }
    Show();
}

void TutorialFarmerScreen::ShowWelcomeMessage() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (module == nullptr || module->ShowedWelcomeMessage()) {
        return;
    }
    module->SetShowedWelcomeMessage(true);
    SetTextAndShow(Core::Game::Localization().GetTranslation(kWelcomeKey));
}

}  // namespace Interface
