/*
 * Holds what the currency rewards share: finding the currency module, turning minutes into coins,
 * and running a delayed count-up on a text. The amount field is not written here; each subclass
 * sets it in its own SetVariant.
 */
#include "game/offers/rewards/CurrencyReward.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/framework/InterfaceSettings.h"

namespace Interface::ConfigurableComponents::Rewards {
namespace {

constexpr double kCountUpDelayShare = 0.75;
constexpr float kCountUpSeconds = 0.3f;

}  // namespace

Core::Modules::CurrencyModule* CurrencyReward::Currencies() {
    return Core::Game::TryGet<Core::Modules::CurrencyModule>();
}

double CurrencyReward::MinutesOfBestIncome(std::optional<double> minutes) {
    try {
        // Income is per second, hence the 60. If the economy throws a logic_error, the reward is
        // worth 0 and the variant still finishes loading.
        return Core::Game::Economy().MaxGlobalPassiveIncome() * minutes.value_or(0.0) * 60.0;
    } catch (const std::logic_error& error) {
        Engine::Log::Warning(std::string("Reward: no best income to pay minutes of yet: ") + error.what());
        return 0.0;
    }
}

void CurrencyReward::CountUp(double from, double to, std::function<void(double)> write) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // The token is used twice: the scheduler gets it for the wait, and each tween step checks it,
    // since the owner can go away after the tween has started.
    Engine::LifeToken life = Life();
    // A UI animation time of 0.4 seconds gives a wait of 0.3 seconds.
    const double delay = static_cast<double>(InterfaceSettings::UiAnimationTime()) * kCountUpDelayShare;
    app->GetScheduler().After(
        delay,
        [app, life, from, to, write = std::move(write)] {
            app->Tweens()
                .Value(from, to, kCountUpSeconds,
                       [life, write](double value) {
                           if (life.IsAlive()) {
                               write(value);
                           }
                       })
                ->SetEase(Engine::Ease::Linear);
        },
        {}, life);
}

}  // namespace Interface::ConfigurableComponents::Rewards
