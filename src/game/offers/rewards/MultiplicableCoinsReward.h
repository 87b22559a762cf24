#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/offers/rewards/CurrencyReward.h"
#include "game/offers/rewards/ICancelable.h"

namespace Interface::ConfigurableComponents::Rewards {

// Coins worth minutes of the best income, or the multiplier's times that after a video: both rows show
// the plain amount, then the multiplied one counts up to its figure. Declined, it pays the plain amount.
class MultiplicableCoinsReward : public CurrencyReward, public ICancelable {
public:
    Engine::Ref<Engine::SpriteRenderer> regularBar;
    Engine::Ref<Engine::TextRenderer> regularAmount;
    Engine::Ref<Engine::SpriteRenderer> multipliedBar;
    Engine::Ref<Engine::TextRenderer> multipliedAmount;
    std::unordered_map<std::string, std::string> regularBarSprites;
    std::unordered_map<std::string, std::string> multipliedBarSprites;
    // Optional: "x" and the multiplier.
    Engine::Ref<Engine::TextRenderer> multiplier;

    void SetVariant(const Variant<Details>& variant) override;
    // Pays the multiplied amount; no choice is reported (the button reported the video).
    void Claim() override;
    // Pays the plain amount and reports "free".
    void Cancel() override;
    double MultipliedReward() const { return multipliedReward; }

protected:
    // The plain amount from the variant's figure.
    virtual void SetAmount(double detailsAmount);
    // Adds the coins without moving the counter, which the flight brings in.
    virtual void Pay(double value);
    void PayAndPlay(double value);

    double multipliedReward = 0.0;
};

}  // namespace Interface::ConfigurableComponents::Rewards
