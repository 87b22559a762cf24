/*
 * Takes the variant's amount as the diamond count itself, with no income conversion. Claim adds
 * the diamonds and then hands over to PlayDiamonds, which is separate so that a subclass can play
 * the pop-up without paying.
 */
#include "game/offers/rewards/DiamondsReward.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/offers/IReloadable.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardTexts.h"

namespace Interface::ConfigurableComponents::Rewards {

void DiamondsReward::SetVariant(const Variant<Details>& variant) {
    CurrencyReward::SetVariant(variant);
    amount = VariantDetails().amount.value_or(0.0);
    RewardTexts::SetText(amountTmp, Engine::InvariantNumber::ToString(amount));
}

void DiamondsReward::Claim() {
    if (auto* currencies = Currencies()) {
        // A missing view costs only the offer name; the diamonds are still added.
        IReloadable* view = View();
        currencies->AddDiamonds(view != nullptr ? view->Offer().offerName : std::string(), amount, true,
                                false);
    }
    PlayDiamonds();
}

void DiamondsReward::PlayDiamonds() {
    Reward::ShowAnimation();
    const double paid = amount;
    // The sprite name and the amount are copied into the lambda, so it needs nothing from this
    // object. With no sprite name, the overload without a picture is used.
    const std::string sprite = _spriteRenderer ? _spriteRenderer->sprite : std::string();
    PlayThenReload([paid, sprite](ClaimAnimation& animation, std::function<void()> done) {
        if (sprite.empty()) {
            animation.ShowDiamondsAnimation(paid, std::move(done));
        } else {
            animation.ShowDiamondsAnimation(paid, sprite, std::move(done));
        }
    });
}

}  // namespace Interface::ConfigurableComponents::Rewards
