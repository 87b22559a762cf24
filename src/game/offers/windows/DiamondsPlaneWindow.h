/*
 * Declares a reward component that supplies its own collection of variants and adds its own texts
 * to the base class's handling of the chosen one.
 */
#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Windows {

// The diamonds-plane window: diamonds for a video.
class DiamondsPlaneWindow : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "diamonds";

    Collection<Rewards::Details> FetchData() override;
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Windows
