/*
 * Replaces the two virtual steps of the multipliable reward: the amount comes from the offline
 * income module, and the payment goes back through it. The base class still does the multiplying,
 * the count-up and the pop-up.
 */
#include "game/offers/rewards/PassiveIncomeReward.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/offers/rewards/RewardTexts.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface::ConfigurableComponents::Rewards {

void PassiveIncomeReward::SetAmount(double /*detailsAmount*/) {
    auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>();
    if (passiveIncome == nullptr) {
        Engine::Log::Warning("PassiveIncomeReward: no offline income to offer");
        // Written explicitly because amount may still hold the figure of an earlier load; the base
        // then multiplies this 0.
        amount = 0.0;
        return;
    }
    amount = passiveIncome->Reward();
    RewardTexts::SetText(
        elapsedTime, Utils::Extensions::TimeSpanExtensions::ToGameFormat(passiveIncome->TimeElapsed(), true));
    if (auto* icon = locationIcon.Get()) {
        // The current location is asked for only when there are locations; otherwise the icon
        // keeps its sprite.
        if (!Core::Game::Locations().empty()) {
            icon->sprite = Core::Game::GetCurrentLocation().icon;
        }
    }
}

void PassiveIncomeReward::Pay(double value) {
    if (auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>()) {
        passiveIncome->PayOfflineIncome(value, false);
    }
}

}  // namespace Interface::ConfigurableComponents::Rewards
