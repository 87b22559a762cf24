/*
 * Grants the offer without payment on a tap, through the same guard and link as the other offer
 * buttons.
 */
#include "game/offers/buttons/ConfigurableClaimButton.h"

#include "game/offers/events/AdOfferVariant.h"
#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Buttons {

void ConfigurableClaimButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableButton::Set(component, settings);
    SetCaption(SDK::Localization::GetTranslation(settings.caption.value_or("")));
}

void ConfigurableClaimButton::OnTap() {
    if (!BeginTap()) {
        return;
    }
    if (OfferComponent* component = Linked()) {
        // The method goes first because HandleSuccess finishes the component and clears its
        // buttons, this one included.
        component->SetProcessingMethod(Events::AdOfferVariant::Free);
        component->HandleSuccess();
    }
}

}  // namespace Interface::ConfigurableComponents::Buttons
