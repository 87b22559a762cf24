/*
 * Works out a plain and a multiplied amount at load, and later pays one of them: Claim takes the
 * multiplied amount, Cancel the plain one. Both go through PayAndPlay, which pays, hides the view
 * and plays the coin pop-up. SetAmount and Pay are the virtual steps, so a subclass can change
 * where the figure comes from and how it is paid while keeping the texts and the order of calls.
 */
#include "game/offers/rewards/MultiplicableCoinsReward.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardComponent.h"
#include "game/offers/rewards/RewardTexts.h"
#include "game/utils/CalcUtils.h"

namespace Interface::ConfigurableComponents::Rewards {

void MultiplicableCoinsReward::SetVariant(const Variant<Details>& variant) {
    CurrencyReward::SetVariant(variant);
    // Everything below reads amount, so this has to run before the texts and the multiplication.
    SetAmount(VariantDetails().amount.value_or(0.0));
    const int times = VariantDetails().multiplier.value_or(0);
    if (RewardComponent* owner = Owner()) {
        RewardTexts::SetText(owner->description, Core::Game::Localization().GetTranslation(
                                                     variant.description.value_or(std::string()), times));
    }
    RewardTexts::SetText(multiplier, "x" + Engine::InvariantNumber::ToString(times));
    RewardTexts::SetSprite(regularBar, regularBarSprites, variant.color);
    RewardTexts::SetSprite(multipliedBar, multipliedBarSprites, variant.color);
    const std::string plain = Utils::CalcUtils::FormatNumber(amount, false);
    RewardTexts::SetText(regularAmount, plain);
    RewardTexts::SetText(multipliedAmount, plain);
    // With a plain amount of 3600 and a multiplier of 3 this is 10800, and the count-up runs from
    // 3600 to 10800. The full figure is stored at once, so a claim made during the count-up still
    // pays 10800.
    multipliedReward = amount * static_cast<double>(times);
    Engine::Ref<Engine::TextRenderer> counted = multipliedAmount;
    CountUp(amount, multipliedReward, [counted](double value) {
        RewardTexts::SetText(counted, Utils::CalcUtils::FormatNumber(value, false));
    });
}

void MultiplicableCoinsReward::SetAmount(double detailsAmount) {
    amount = MinutesOfBestIncome(detailsAmount);
}

void MultiplicableCoinsReward::Claim() {
    PayAndPlay(multipliedReward);
}

void MultiplicableCoinsReward::Cancel() {
    ReportChoice(Events::AdOfferVariant::Free);
    PayAndPlay(amount);
}

void MultiplicableCoinsReward::Pay(double value) {
    if (auto* currencies = Currencies()) {
        currencies->Coins().Add(value, false);
    }
}

void MultiplicableCoinsReward::PayAndPlay(double value) {
    // Paying comes before the pop-up, so the coins do not depend on a pop-up being present or
    // playing to its end.
    Pay(value);
    Reward::ShowAnimation();
    PlayThenReload([value](ClaimAnimation& animation, std::function<void()> done) {
        animation.ShowCoinsAnimation(value, std::move(done));
    });
}

}  // namespace Interface::ConfigurableComponents::Rewards
