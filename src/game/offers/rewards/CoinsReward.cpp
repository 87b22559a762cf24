/*
 * Turns the variant's minutes into one coin figure at load, and that same figure then feeds the
 * text, the payment and the pop-up.
 */
#include "game/offers/rewards/CoinsReward.h"

#include "game/core/modules/CurrencyModule.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardTexts.h"
#include "game/utils/CalcUtils.h"

namespace Interface::ConfigurableComponents::Rewards {

void CoinsReward::SetVariant(const Variant<Details>& variant) {
    CurrencyReward::SetVariant(variant);
    RewardTexts::SetSprite(bar, bars, variant.color);
    // The base call has to come first because it fills VariantDetails(). At a best income of 2 per
    // second, 30 minutes give 2 * 30 * 60 = 3600 coins.
    amount = MinutesOfBestIncome(VariantDetails().amount);
    if (auto* text = amountTmp.Get()) {
        text->text = Utils::CalcUtils::FormatNumber(amount, false);
    }
}

void CoinsReward::Claim() {
    ReportChoice();
    if (auto* currencies = Currencies()) {
        currencies->Coins().Add(amount, false);
    }
    ShowAnimation();
}

void CoinsReward::ShowAnimation() {
    CurrencyReward::ShowAnimation();
    const double paid = amount;
    PlayThenReload([paid](ClaimAnimation& animation, std::function<void()> done) {
        animation.ShowCoinsAnimation(paid, std::move(done));
    });
}

}  // namespace Interface::ConfigurableComponents::Rewards
