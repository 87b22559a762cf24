/*
 * Reuses the whole tap and video flow of the rewarded button and replaces only its caption, after
 * the base Set has written its own.
 */
#include "game/offers/buttons/ConfigurableRewardedMultiplierButton.h"

#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Buttons {

void ConfigurableRewardedMultiplierButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableRewardedButton::Set(component, settings);
    const auto& details = component.ActiveVariant().details;
    // Missing details or a missing multiplier put 0 in the caption.
    const int multiplier = details ? details->multiplier.value_or(0) : 0;
    SetCaption(SDK::Localization::GetTranslation("claim_4", static_cast<double>(multiplier)));
}

}  // namespace Interface::ConfigurableComponents::Buttons
