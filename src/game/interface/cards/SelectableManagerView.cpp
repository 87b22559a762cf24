/*
 * Adds assign and sell taps to a manager row. Each tap looks up the managers screen and the row's
 * record afresh, passes the record to the screen, and does nothing when either is missing.
 */
#include "game/interface/cards/SelectableManagerView.h"

#include "game/core/Game.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/ManagersScreen.h"

namespace Interface {
namespace {

ManagersScreen* Screen() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr ? module->Get<ManagersScreen>() : nullptr;
}

}  // namespace

void SelectableManagerView::Bind() {
    // The base call binds the booster buttons and starts the timed refresh; without it the row
    // would show its state but not follow it.
    ManagerView::Bind();
    if (auto* assign = assignButton.Get()) {
        assign->onTap.Set([this] {
            ManagersScreen* screen = Screen();
            if (const auto* manager = AssignedManager(); manager != nullptr && screen != nullptr) {
                screen->AssignManager(*manager);
            }
        });
    }
    if (auto* sell = sellButton.Get()) {
        sell->onTap.Set([this] {
            ManagersScreen* screen = Screen();
            if (const auto* manager = AssignedManager(); manager != nullptr && screen != nullptr) {
                screen->SellManager(*manager);
            }
        });
    }
}

}  // namespace Interface
