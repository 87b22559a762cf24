#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/offers/Component.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents::Rewards {

class Reward;

// The window or module of an offer view with the reward its variant pays: loading a variant puts a fresh
// reward from the template of its type under rewardContainer; a success claims it, a decline pays the
// plain amount of a reward that allows it, and the choice goes to analytics as "ad_offer".
class RewardComponent : public Component<Details> {
public:
    // Where the reward is made; the component's own node when unset.
    Engine::Ref<Engine::Node> rewardContainer;
    // Reward templates by component type.
    std::unordered_map<std::string, Engine::Scene::NodeTemplate> rewards;

    // Null while the variant's type has no template.
    Reward* LiveReward() const { return _reward.Get(); }

    void HandleSuccess() override;
    void Cancel() override;
    void ParseSettings(const Variant<Details>& variant) override;
    // Nothing for a component that only claims; without a choice, its ProcessingMethod.
    void SendAdOfferEvent(std::optional<std::string> choice = std::nullopt) const;

private:
    Engine::Ref<Reward> _reward;
};

}  // namespace Interface::ConfigurableComponents::Rewards
