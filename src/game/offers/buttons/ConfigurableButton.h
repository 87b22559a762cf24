#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/Button2D.h"
#include "game/offers/Component.h"
#include "game/offers/IProcessable.h"
#include "game/offers/buttons/Settings.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button made from a variant's entry: it drives the component that made it and ignores every
// tap once that component is done.
class ConfigurableButton : public ::Interface::Buttons::Button2D {
public:
    using OfferComponent = ConfigurableComponents::Component<Rewards::Details>;

    Engine::Ref<Engine::TextRenderer> caption;

    // Null once the component is gone.
    IProcessable* LinkedComponent() const { return _linked.Get(); }
    // Called once, right after the button is made.
    virtual void Set(OfferComponent& component, const Settings& settings);

protected:
    OfferComponent* Linked() const { return _linked.Get(); }
    // True when the component is alive and not processed; then the base tap reaction has run.
    bool BeginTap();
    void SetCaption(const std::string& text);
    // The offer name of the component's view, "" (logged) without one.
    std::string OfferName() const;

private:
    Engine::Ref<OfferComponent> _linked;
};

}  // namespace Interface::ConfigurableComponents::Buttons
