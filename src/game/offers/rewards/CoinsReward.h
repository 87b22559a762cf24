#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/offers/rewards/CurrencyReward.h"

namespace Interface::ConfigurableComponents::Rewards {

// Coins worth some minutes of the best income reached: the variant's amount is those minutes.
class CoinsReward : public CurrencyReward {
public:
    // Bar sprites by colour key.
    std::unordered_map<std::string, std::string> bars;
    Engine::Ref<Engine::SpriteRenderer> bar;
    Engine::Ref<Engine::TextRenderer> amountTmp;

    void SetVariant(const Variant<Details>& variant) override;
    // Reports the choice, adds the coins for their flight to bring in, then plays the pop-up.
    void Claim() override;
    void ShowAnimation() override;
};

}  // namespace Interface::ConfigurableComponents::Rewards
