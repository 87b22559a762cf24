#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/offers/rewards/MultiplicableCoinsReward.h"

namespace Interface::ConfigurableComponents::Rewards {

// The farm's offline earnings as a multipliable reward: the time away and the location's icon beside
// them. The coins go in with the absence marked paid, in one save.
class PassiveIncomeReward : public MultiplicableCoinsReward {
public:
    Engine::Ref<Engine::TextRenderer> elapsedTime;
    Engine::Ref<Engine::SpriteRenderer> locationIcon;

protected:
    // The offline reward; the variant's figure is not used.
    void SetAmount(double detailsAmount) override;
    void Pay(double value) override;
};

}  // namespace Interface::ConfigurableComponents::Rewards
