/*
 * Opens the managers screen for the selected workplace. The base tap runs first, so a missing
 * workplace, collection or screen still gets the tap reaction and then ends in a warning.
 */
#include "game/interface/buttons/OpenManagersScreenButton.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/gameplay/managers/IHasManager.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/ManagersScreen.h"

namespace Interface::Buttons {

void OpenManagersScreenButton::OnTap() {
    if (IsDisabled()) {
        return;
    }
    ActionButton::OnTap();
    // The reference holds a plain component, so the cast looks for the interface; an empty
    // reference or a component without it gives null.
    auto* workplace = dynamic_cast<Gameplay::Managers::IHasManager*>(selection.Get());
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    auto* screen = module != nullptr ? module->Get<ManagersScreen>() : nullptr;
    if (workplace == nullptr || !workplace->HasManagersCollection() || screen == nullptr) {
        Engine::Log::Warning("Managers button: no workplace or no managers screen");
        return;
    }
    // The collection and header are handed over before Show so that the screen opens on this
    // workplace.
    screen->SetCollection(workplace->ManagersCollection(), workplace->ManagersWindowHeader());
    screen->Show();
}

}  // namespace Interface::Buttons
