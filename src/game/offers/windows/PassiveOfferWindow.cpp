/*
 * Builds the window's variants from the passive-offer presets and variants, then writes the chosen
 * one's texts. Neither text is given a number, so a multiplier in the details does not reach the
 * description from here.
 */
#include "game/offers/windows/PassiveOfferWindow.h"

#include "game/core/config/RemoteConfig.h"
#include "game/offers/windows/OfferTexts.h"

namespace Interface::ConfigurableComponents::Windows {

Collection<Rewards::Details> PassiveOfferWindow::FetchData() {
    return CollectionFrom(kDefaultVariant, SDK::RemoteConfig::PassiveOfferPresets,
                          &SDK::RemoteConfig::PassiveOfferVariants);
}

void PassiveOfferWindow::ParseSettings(const Variant<Rewards::Details>& variant) {
    RewardComponent::ParseSettings(variant);
    OfferTexts::Set(description, variant.description);
    OfferTexts::Set(title, variant.title);
}

}  // namespace Interface::ConfigurableComponents::Windows
