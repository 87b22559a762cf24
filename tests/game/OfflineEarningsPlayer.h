#pragma once

#include "engine/scene/Node.h"
#include "game/ClaimPopUpWait.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/buttons/ConfigurableButton.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/views/PassiveIncomeView.h"
#include "platform/headless/HeadlessPlatform.h"

namespace GameTests {

inline Interface::ConfigurableComponents::Views::PassiveIncomeView& OfflineEarningsView() {
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    return *module->Get<Interface::ConfigurableComponents::Views::PassiveIncomeView>();
}

// What the open offline-earnings view offers; 0 when it holds no absence.
inline double OfflineEarningsShown() {
    const auto held = OfflineEarningsView().HeldEarnings();
    return held ? held->reward : 0.0;
}

// The window's first button: the video that multiplies the earnings.
inline Engine::Node& OfflineEarningsMultiplierButton() {
    return OfflineEarningsView().window->buttons.at(0)->GetNode();
}

// Until the claim pop-up has played out and the view has shrunk away or shown again.
inline void PlayOutOfflineClaim(Headless::HeadlessPlatform& platform) {
    platform.Advance(0.2);
    RunUntilClaimPlayedOut(platform, 10.0);
    platform.Advance(1.0);
}

// What a player does to take the plain earnings: the exit button, once it has faded in.
inline void CollectOfflineEarnings(Headless::HeadlessPlatform& platform) {
    auto& view = OfflineEarningsView();
    platform.RunUntil([&view] { return view.IsExitButtonVisible() || !view.IsVisible(); }, 5.0);
    platform.Tap(view.exitButton->GetNode());
    PlayOutOfflineClaim(platform);
}

}  // namespace GameTests
