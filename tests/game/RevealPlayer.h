#pragma once

#include "engine/scene/Node.h"
#include "game/ClaimPopUpWait.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/UnlockFieldScreen.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/views/RankUpView.h"
#include "platform/headless/HeadlessPlatform.h"

namespace GameTests {

inline Interface::UnlockFieldScreen& UnlockScreen() {
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    return *module->unlockFieldScreen->GetComponent<Interface::UnlockFieldScreen>();
}

// What a player does after buying a field: wait for the pack, tap it, and tap again to skip the reveal.
inline void PassReveal(Headless::HeadlessPlatform& platform) {
    Interface::UnlockFieldScreen& screen = UnlockScreen();
    if (!screen.IsActive()) {
        return;
    }
    platform.Advance(0.6);
    platform.Tap(screen.vegetableToUnlock->GetNode());
    platform.Advance(0.4);
    platform.Tap(screen.background->GetNode());
    platform.Advance(0.6);
}

// After buying fields: the reveal, then the rank-up view their experience may open, closed by its exit
// button once it has faded in (a first tap declines the window, the next one closes the view).
inline void PassRevealAndRankUp(Headless::HeadlessPlatform& platform) {
    PassReveal(platform);
    platform.Frames(2);
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    for (int i = 0; i < 4; ++i) {
        auto* rankUp = module->Get<Interface::ConfigurableComponents::Views::RankUpView>();
        if (rankUp == nullptr || !rankUp->IsVisible()) {
            return;
        }
        platform.RunUntil([rankUp] { return rankUp->IsExitButtonVisible() || !rankUp->IsVisible(); }, 5.0);
        platform.Tap(rankUp->exitButton->GetNode());
        platform.Advance(0.5);
        // Declining pays the plain reward, whose pop-up plays before the view closes or shows again.
        RunUntilClaimPlayedOut(platform, 5.0);
        platform.Advance(0.5);
    }
}

}  // namespace GameTests
