#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/offers/Variant.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents {
class Manager;
class IReloadable;
}  // namespace Interface::ConfigurableComponents

namespace Interface::ConfigurableComponents::Rewards {

class ClaimAnimation;
class RewardComponent;

// What one offer component pays, made from the template of its variant's type: it works out its amount
// when the variant loads, fills its texts, and on a success pays, then plays the claim pop-up.
class Reward : public Engine::Component {
public:
    // The child that holds the reward's own sprite when the layout places it off the reward's origin.
    static constexpr const char* kPictureName = "Picture";

    float spriteScale = 1.0f;

    // The owning component, its own sprite, the offer manager, the variant; the kinds go on from there.
    virtual void SetVariant(const Variant<Details>& variant);
    virtual void Claim() = 0;
    // Shrinks the view; the kinds then play their claim pop-up with the view's Reload as its end.
    virtual void ShowAnimation();

    const Variant<Details>& GetVariant() const { return _variant; }
    RewardComponent* Owner() const { return _component.Get(); }

protected:
    const Details& VariantDetails() const { return _details; }
    // The view above the owning component, or null.
    IReloadable* View() const;
    // The pop-up the offers share, or null (logged once).
    ClaimAnimation* Animation() const;
    // The view's Reload, for the end of the claim pop-up; nothing when the view is gone.
    std::function<void()> ReloadView() const;
    // Plays the pop-up with the view's Reload as its end, or reloads the view at once without a pop-up.
    void PlayThenReload(const std::function<void(ClaimAnimation&, std::function<void()>)>& play) const;
    // Reports the choice through the owning component (its ProcessingMethod when none is given).
    void ReportChoice(const char* choice = nullptr) const;

    Engine::Ref<RewardComponent> _component;
    Engine::Ref<Manager> _manager;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;

private:
    Variant<Details> _variant;
    Details _details;
    mutable bool _animationGapLogged = false;
};

}  // namespace Interface::ConfigurableComponents::Rewards
