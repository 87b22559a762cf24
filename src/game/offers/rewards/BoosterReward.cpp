/*
 * Shows a booster's strength and minutes, and on a claim puts one such booster in the boosters
 * module. Both paths read the values through Multiplier and Duration, so the texts and the grant
 * come from the same variant.
 */
#include "game/offers/rewards/BoosterReward.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardComponent.h"
#include "game/offers/rewards/RewardTexts.h"
#include "game/utils/FloatExtensions.h"

namespace Interface::ConfigurableComponents::Rewards {

void BoosterReward::SetVariant(const Variant<Details>& variant) {
    Reward::SetVariant(variant);
    // An unset multiplier or duration reads as 0.
    const float times = Multiplier();
    const float minutes = Duration();
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        if (auto* picture = icon.Get()) {
            picture->sprite = boosters->GetBoosterIcon(times);
        }
    }
    RewardTexts::SetText(duration, Engine::InvariantNumber::ToString(minutes) + "min");
    RewardTexts::SetText(multiplier, Engine::InvariantNumber::ToString(times) + "x");
    if (RewardComponent* owner = Owner()) {
        // This line joins both values: the translation takes the multiplier, then its [time] mark
        // is replaced with the formatted minutes.
        RewardTexts::SetText(
            owner->description,
            RewardTexts::Replace(Core::Game::Localization().GetTranslation("number_income_for_all", times),
                                 "[time]", Utils::Extensions::FloatExtensions::FormatMinutes(minutes)));
    }
}

void BoosterReward::Claim() {
    ReportChoice();
    const float times = Multiplier();
    const float minutes = Duration();
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        // Added before the pop-up starts, so the grant does not depend on the animation finishing.
        boosters->AddBooster(Core::Modules::BoostersModule::Booster(times, minutes), 1);
    }
    Reward::ShowAnimation();
    // The values are captured by copy, because the pop-up can wait in line while this reward is
    // given another variant.
    PlayThenReload([times, minutes](ClaimAnimation& animation, std::function<void()> done) {
        animation.ShowBoosterAnimation(times, minutes, std::move(done), 1, false);
    });
}

}  // namespace Interface::ConfigurableComponents::Rewards
