#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/offers/rewards/CurrencyReward.h"

namespace Interface::ConfigurableComponents::Rewards {

// Diamonds, as many as the variant's amount, written whole.
class DiamondsReward : public CurrencyReward {
public:
    Engine::Ref<Engine::TextRenderer> amountTmp;

    void SetVariant(const Variant<Details>& variant) override;
    // Adds the diamonds under the view's offer name, then plays the pop-up with this reward's picture.
    void Claim() override;

protected:
    void PlayDiamonds();
};

}  // namespace Interface::ConfigurableComponents::Rewards
