/*
 * Common ground of the offer buttons: Set links the component, and a subclass's OnTap calls
 * BeginTap before acting on it.
 */
#include "game/offers/buttons/ConfigurableButton.h"

#include "engine/log/Log.h"
#include "game/offers/IReloadable.h"

namespace Interface::ConfigurableComponents::Buttons {

void ConfigurableButton::Set(OfferComponent& component, const Settings& /*settings*/) {
    _linked = &component;
}

// The check comes before the base reaction, so a tap on a finished offer does nothing at all.
bool ConfigurableButton::BeginTap() {
    const OfferComponent* component = Linked();
    if (component == nullptr || component->IsProcessed()) {
        return false;
    }
    Button2D::OnTap();
    return true;
}

void ConfigurableButton::SetCaption(const std::string& text) {
    if (Engine::TextRenderer* label = caption.Get()) {
        label->text = text;
    }
}

std::string ConfigurableButton::OfferName() const {
    // Two links can be missing, the component or the view above it; both give the logged empty
    // name.
    OfferComponent* component = Linked();
    IReloadable* view = component != nullptr ? component->View() : nullptr;
    if (view == nullptr) {
        Engine::Log::Error("[Configurable Components] " + GetNode().Name() +
                           " has no offer view to name its offer");
        return {};
    }
    return view->Offer().offerName;
}

}  // namespace Interface::ConfigurableComponents::Buttons
