#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/economy/IRewardsHandler.h"
#include "game/interface/screens/UpgradeScreenBase.h"

namespace Core::Modules {
class ParticleModule;
}

namespace Interface::Screens {

// An upgrade screen whose element pays milestone diamonds: the bar toward the next gift, the level it
// comes at and what it pays, and the grant when a press reaches it.
class UpgradeRewardScreenBase : public UpgradeScreenBase {
public:
    static constexpr float kEmptyProgressX = -6.4f;
    static constexpr float kProgressSlideSeconds = 0.1f;

    // Its parent is the whole reward group.
    Engine::Ref<Engine::TextRenderer> nextRewardMessage;
    Engine::Ref<Engine::TextRenderer> nextRewardAmount;
    // Its local x shows the progress, from kEmptyProgressX (none) to 0 (full).
    Engine::Ref<Engine::Node> nextRewardProgress;

    void Initialize() override;

    // The element's milestones; null while no element is chosen.
    virtual const Core::Economy::IRewardsHandler* Rewards() const = 0;

protected:
    void LoadData() override;
    void OnUpgrade(int amount) override;
    void OnRemove() override;

private:
    void PlayDiamonds(double reward);

    Core::Modules::ParticleModule* _particleModule = nullptr;
    Engine::TweenHandle _progressSlide;
};

}  // namespace Interface::Screens
