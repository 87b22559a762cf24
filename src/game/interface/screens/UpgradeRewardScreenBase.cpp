/*
 * Adds milestone diamonds to the common upgrade screen. LoadData redraws the reward group after
 * the base has refreshed the offer, and OnUpgrade grants the diamonds when a paid press reaches
 * the next milestone, then PlayDiamonds shows them arriving. The milestones come from Rewards()
 * and the level from ElementMath(), and either may be null while no element is chosen.
 */
#include "game/interface/screens/UpgradeRewardScreenBase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ParticleModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Interface::Screens {

void UpgradeRewardScreenBase::Initialize() {
    UpgradeScreenBase::Initialize();
    _particleModule = Core::Game::TryGet<Core::Modules::ParticleModule>();
}

void UpgradeRewardScreenBase::OnRemove() {
    UpgradeScreenBase::OnRemove();
    if (_progressSlide) {
        _progressSlide->Kill();
        _progressSlide.reset();
    }
}

void UpgradeRewardScreenBase::LoadData() {
    // The base must run first: it stores the number of levels on offer, which NextLevel() adds to
    // the current level when the reward text is built below.
    UpgradeScreenBase::LoadData();
    const Core::Economy::IRewardsHandler* rewards = Rewards();
    if (!IsVisible() || rewards == nullptr) {
        return;
    }
    const bool anyLeft = rewards->HasAnyRewardsLeft();
    if (Engine::TextRenderer* message = nextRewardMessage.Get()) {
        // The whole group is switched through the message's parent, so it disappears once the last
        // milestone is paid.
        if (Engine::Node* group = message->GetNode().Parent()) {
            group->SetActive(anyLeft);
        }
    }
    if (!anyLeft) {
        return;
    }
    if (Engine::TextRenderer* amount = nextRewardAmount.Get()) {
        amount->text = "<sprite=0> +" + Engine::InvariantNumber::ToString(rewards->GetReward(NextLevel()));
    }
    if (Engine::TextRenderer* message = nextRewardMessage.Get()) {
        message->text = Core::Game::Localization().GetTranslation(
            "next_gift_at_level", static_cast<double>(rewards->NextRewardLevel()));
    }
    Engine::Node* progress = nextRewardProgress.Get();
    if (progress == nullptr) {
        return;
    }
    const float t = std::clamp(rewards->NextRewardProgress(), 0.0f, 1.0f);
    // Maps progress onto the bar's local x: 0 gives -6.4, 0.25 gives -4.8 and 1 gives 0. The clamp
    // above keeps the bar inside that range.
    const float x = kEmptyProgressX + (0.0f - kEmptyProgressX) * t;
    // The target may have changed since the last reload, so the old slide is stopped before a new
    // one starts.
    if (_progressSlide) {
        _progressSlide->Kill();
        _progressSlide.reset();
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _progressSlide = app->Tweens().MoveLocalX(*progress, x, kProgressSlideSeconds);
    } else {
        Engine::Vector3 position = progress->LocalPosition();
        position.x = x;
        progress->SetLocalPosition(position);
    }
}

void UpgradeRewardScreenBase::OnUpgrade(int amount) {
    const Core::Economy::IRewardsHandler* rewards = Rewards();
    Core::Economy::UpgradableElementMath* math = ElementMath();
    // The press is paid and the level has not risen yet: the target is the level plus what was bought.
    if (rewards != nullptr && math != nullptr && rewards->HasAnyRewardsLeft()) {
        const int target = math->Level() + amount;
        // A press of several levels can jump past the milestone, hence the comparison is not an
        // equality. At level 23 with 10 bought and the next reward at 25, the target is 33 and
        // GetReward is asked once, for 33.
        if (target >= rewards->NextRewardLevel()) {
            const double reward = rewards->GetReward(target);
            Engine::Log::Info("Upgrade reward: " + Engine::InvariantNumber::ToString(reward) + " diamonds");
            SDK::EventsManager::UpgradeReward(math->Name());
            if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
                // The diamonds are added before the effect plays, because the fallback in
                // PlayDiamonds copies the current amount to the display.
                currencies->AddDiamonds("upgrade_reward", reward, true, false);
            }
            PlayDiamonds(reward);
        }
    }
    UpgradeScreenBase::OnUpgrade(amount);
}

void UpgradeRewardScreenBase::PlayDiamonds(double reward) {
    Engine::Node* at = nextRewardProgress.Get();
    const Engine::Vector3 position = at != nullptr ? at->Position() : Engine::Vector3{};
    try {
        // A missing module is raised as the same exception type the effect call is guarded for, so
        // both failures end in the one fallback below.
        if (_particleModule == nullptr) {
            throw std::logic_error("no particle module");
        }
        _particleModule->PlayDiamondsEffect(reward, {position.x, position.y});
    } catch (const std::logic_error& error) {
        // Without the flight nothing would ever bring the shown diamonds up to the real amount.
        Engine::Log::Error(std::string("Upgrade reward effect: ") + error.what());
        if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
            currencies->SetDisplayedDiamonds(currencies->CurrentDiamonds());
        }
    }
}

}  // namespace Interface::Screens
