/*
 * Declines the offer on a tap and shows a translated caption, both on top of the shared link and
 * tap guard.
 */
#include "game/offers/buttons/ConfigurableCancelButton.h"

#include "game/offers/events/AdOfferVariant.h"
#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Buttons {

void ConfigurableCancelButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableButton::Set(component, settings);
    SetCaption(SDK::Localization::GetTranslation(settings.caption.value_or("")));
}

void ConfigurableCancelButton::OnTap() {
    if (!BeginTap()) {
        return;
    }
    if (OfferComponent* component = Linked()) {
        // Set before Cancel, which marks the component processed, so the choice is already in
        // place by then.
        component->SetProcessingMethod(Events::AdOfferVariant::Cancel);
        component->Cancel();
    }
}

}  // namespace Interface::ConfigurableComponents::Buttons
