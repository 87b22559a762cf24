/*
 * Links a reward to its surroundings and runs the shared end of a claim. SetVariant finds the
 * owning component, the sprite and the manager and stores the variant; the other methods rely on
 * those links, so subclasses call it before their own setup. On a claim, a subclass hides the view
 * through ShowAnimation and then calls PlayThenReload, which leads to the view's Reload with or
 * without a pop-up. The links are Refs, and each use checks for null.
 */
#include "game/offers/rewards/Reward.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/IReloadable.h"
#include "game/offers/Manager.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Rewards {

void Reward::SetVariant(const Variant<Details>& variant) {
    // Cleared first so that a reload finding no owner does not keep the old one. The search starts
    // at the parent and stops at the nearest RewardComponent above.
    _component.Reset();
    for (Engine::Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* owner = node->GetComponent<RewardComponent>()) {
            _component = owner;
            break;
        }
    }
    // A renderer on the reward's own node wins; the picture child is looked up only when there is
    // none.
    _spriteRenderer = GetNode().GetComponent<Engine::SpriteRenderer>();
    if (!_spriteRenderer) {
        if (Engine::Node* picture = GetNode().Find(kPictureName)) {
            _spriteRenderer = picture->GetComponent<Engine::SpriteRenderer>();
        }
    }
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    _manager = module != nullptr ? module->configurableComponentsManager : Engine::Ref<Manager>();
    GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    _variant = variant;
    // Missing details become an empty Details, so subclasses can read VariantDetails() without a
    // check and choose their own defaults.
    _details = variant.details.value_or(Details{});
}

void Reward::ShowAnimation() {
    if (IReloadable* view = View()) {
        view->SetVisibility(false, nullptr);
    }
}

IReloadable* Reward::View() const {
    const RewardComponent* owner = _component.Get();
    return owner != nullptr ? owner->View() : nullptr;
}

ClaimAnimation* Reward::Animation() const {
    ClaimAnimation* found = nullptr;
    if (const Manager* manager = _manager.Get()) {
        // The manager's pop-up is tried first; the interface module's is the fallback when there
        // is no manager or the cast fails.
        found = dynamic_cast<ClaimAnimation*>(manager->claimAnimation.Get());
    }
    if (found == nullptr) {
        if (auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>()) {
            found = module->claimAnimation.Get();
        }
    }
    if (found == nullptr && !_animationGapLogged) {
        _animationGapLogged = true;
        Engine::Log::Warning("Reward: no claim pop-up in the scene; the view reloads at once");
    }
    return found;
}

std::function<void()> Reward::ReloadView() const {
    // The closure captures the owner's Ref and not this, because it may run after the pop-up, when
    // the reward may be gone. The view is looked up at that moment, so a view that has disappeared
    // is skipped.
    Engine::Ref<RewardComponent> owner = _component;
    return [owner] {
        if (const RewardComponent* component = owner.Get()) {
            if (IReloadable* view = component->View()) {
                view->Reload();
            }
        }
    };
}

void Reward::PlayThenReload(const std::function<void(ClaimAnimation&, std::function<void()>)>& play) const {
    // Exactly one branch gets the callback: play must see that it runs when the pop-up ends, or it
    // runs here straight away.
    std::function<void()> reload = ReloadView();
    if (ClaimAnimation* animation = Animation()) {
        play(*animation, std::move(reload));
    } else {
        reload();
    }
}

void Reward::ReportChoice(const char* choice) const {
    // Without an owning component nothing is reported, and the claim carries on.
    if (RewardComponent* owner = _component.Get()) {
        owner->SendAdOfferEvent(choice != nullptr ? std::optional<std::string>(choice) : std::nullopt);
    }
}

}  // namespace Interface::ConfigurableComponents::Rewards
