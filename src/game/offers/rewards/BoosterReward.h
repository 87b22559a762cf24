#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/offers/rewards/Reward.h"

namespace Interface::ConfigurableComponents::Rewards {

// One booster of the variant's multiplier for its minutes, put in the inventory (not started).
class BoosterReward : public Reward {
public:
    Engine::Ref<Engine::TextRenderer> duration;
    Engine::Ref<Engine::TextRenderer> multiplier;
    Engine::Ref<Engine::SpriteRenderer> icon;

    void SetVariant(const Variant<Details>& variant) override;
    // Reports the choice, adds the booster, then plays the pop-up.
    void Claim() override;

    float Multiplier() const { return static_cast<float>(VariantDetails().multiplier.value_or(0)); }
    float Duration() const { return static_cast<float>(VariantDetails().duration.value_or(0)); }
};

}  // namespace Interface::ConfigurableComponents::Rewards
