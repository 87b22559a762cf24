#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/time/TimeSpan.h"
#include "game/offers/rewards/CurrencyReward.h"
#include "game/offers/rewards/ICancelable.h"

namespace Core {
class ICityOfflineIncome;
}

namespace Interface::ConfigurableComponents::Rewards {

// The offline earnings of the place the player is looking at: the farm's coins, or the city's dollars
// while the city view is shown, with the time away and the place's name. The description counts up to
// what a video pays; declined, it pays the plain amount. Either way the absence is settled as it pays.
class PassiveIncomeRewardRework : public CurrencyReward, public ICancelable {
public:
    static constexpr const char* kAmountPlaceholder = "[amount_of_cash]";

    Engine::Ref<Engine::TextRenderer> elapsedTime;
    Engine::Ref<Engine::TextRenderer> locationName;
    Engine::Ref<Engine::SpriteRenderer> rewardBar;
    std::string coinsBar;
    std::string dollarsBar;
    Engine::Ref<Engine::TextRenderer> regularAmount;
    // The inline sprite sets of the description, whose <sprite=0> is the currency.
    std::string coinsSpriteAsset;
    std::string dollarsSpriteAsset;

    void SetVariant(const Variant<Details>& variant) override;
    void Claim() override;
    void Cancel() override;

    bool IsCity() const { return _isCity; }
    double MultipliedReward() const { return _multipliedReward; }

private:
    static Core::ICityOfflineIncome* City();
    std::string Description(double value) const;
    void PayAndPlay(double value);

    bool _isCity = false;
    double _multipliedReward = 0.0;
    mutable bool _cityGapLogged = false;
};

}  // namespace Interface::ConfigurableComponents::Rewards
