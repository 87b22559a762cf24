/*
 * Carries one offer component from loading its variant to a claim or a decline. ParseSettings
 * swaps the live reward, HandleSuccess and Cancel then settle it, and both return early once the
 * component is processed. Where no reward can take over the ending, the component calls Reload on
 * its view so that the view can move on.
 */
#include "game/offers/rewards/RewardComponent.h"

#include "engine/log/Log.h"
#include "game/offers/ComponentType.h"
#include "game/offers/IReloadable.h"
#include "game/offers/events/AdOfferDetails.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/offers/rewards/ICancelable.h"
#include "game/offers/rewards/Reward.h"
#include "game/services/analytics/EventsManager.h"

namespace Interface::ConfigurableComponents::Rewards {

void RewardComponent::HandleSuccess() {
    if (IsProcessed()) {
        return;
    }
    Component::HandleSuccess();
    if (Reward* reward = _reward.Get()) {
        reward->Claim();
    } else if (IReloadable* view = View()) {
        // Nothing to pay or to play: the view decides what comes next at once rather than waiting for a
        // pop-up that never ends.
        view->Reload();
    }
}

void RewardComponent::Cancel() {
    // A reward pays once per showing.
    if (IsProcessed()) {
        return;
    }
    // A cancelable reward handles the decline itself, so this branch neither reports Close nor
    // reloads the view.
    if (auto* cancelable = dynamic_cast<ICancelable*>(_reward.Get())) {
        cancelable->Cancel();
        Component::Cancel();
        return;
    }
    SendAdOfferEvent(Events::AdOfferVariant::Close);
    Component::Cancel();
    if (IReloadable* view = View()) {
        view->Reload();
    }
}

void RewardComponent::ParseSettings(const Variant<Details>& variant) {
    Component::ParseSettings(variant);
    if (Engine::SpriteRenderer* sprite = background.Get()) {
        const auto found = backgrounds.find(variant.color.value_or(""));
        if (found != backgrounds.end()) {
            sprite->sprite = found->second;
        }
    }
    if (Reward* previous = _reward.Get()) {
        GetScene().Destroy(previous->GetNode());
    }
    // Cleared before the early returns below, so a type without a usable template leaves
    // LiveReward null instead of pointing at the destroyed one.
    _reward.Reset();
    const std::string type = variant.type.value_or("");
    const auto found = rewards.find(type);
    if (found == rewards.end() || !found->second) {
        return;
    }
    Engine::Node* parent = rewardContainer.Get();
    Engine::Node& node = GetScene().Spawn(found->second, parent != nullptr ? parent : &GetNode());
    node.SetLocalPosition({0.0f, 0.0f, 0.0f});
    node.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    auto* reward = node.GetComponent<Reward>();
    if (reward == nullptr) {
        Engine::Log::Error("[Configurable Components] The " + type + " reward template has no reward");
        GetScene().Destroy(node);
        return;
    }
    // Stored only once the spawned node is known to hold a Reward; a node without one has been
    // destroyed above.
    _reward = reward;
    reward->SetVariant(variant);
}

void RewardComponent::SendAdOfferEvent(std::optional<std::string> choice) const {
    if (IsClaimOnly()) {
        return;
    }
    IReloadable* view = View();
    if (view == nullptr) {
        Engine::Log::Warning("[Configurable Components] " + GetNode().Name() +
                             " has no view to name its offer; the choice is not reported");
        return;
    }
    // The id joins the component type's name and the variant's name with an underscore; a variant
    // without a name leaves the id ending in that underscore.
    const std::string offerId =
        std::string(ComponentTypeName(type)) + "_" + ActiveVariant().name.value_or(std::string());
    SDK::EventsManager::AdOffer(
        Events::AdOfferDetails(view->Offer(), choice.value_or(ProcessingMethod()), offerId));
}

}  // namespace Interface::ConfigurableComponents::Rewards
