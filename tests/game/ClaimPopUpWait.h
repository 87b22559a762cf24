#pragma once

#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "platform/headless/HeadlessPlatform.h"

namespace GameTests {

// Runs until the claim pop-up, if the scene has one, has played out; false when it still plays at the limit.
inline bool RunUntilClaimPlayedOut(Headless::HeadlessPlatform& platform, double limitSeconds) {
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    return platform.RunUntil(
        [module] {
            auto* claim = module->claimAnimation.Get();
            return claim == nullptr || !claim->IsBusy();
        },
        limitSeconds);
}

}  // namespace GameTests
