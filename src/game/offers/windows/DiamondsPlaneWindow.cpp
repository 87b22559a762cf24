/*
 * Offers the diamonds-plane presets as the window's variants and writes the chosen variant's
 * translated title and description once the base class has parsed it.
 */
#include "game/offers/windows/DiamondsPlaneWindow.h"

#include "game/core/config/RemoteConfig.h"
#include "game/offers/windows/OfferTexts.h"

namespace Interface::ConfigurableComponents::Windows {

Collection<Rewards::Details> DiamondsPlaneWindow::FetchData() {
    // No list of variants goes with the presets, unlike in PassiveIncomeWindow, so the third
    // argument is null.
    return CollectionFrom(kDefaultVariant, SDK::RemoteConfig::DiamondsPlanePresets, nullptr);
}

void DiamondsPlaneWindow::ParseSettings(const Variant<Rewards::Details>& variant) {
    RewardComponent::ParseSettings(variant);
    OfferTexts::Set(title, variant.title);
    OfferTexts::Set(description, variant.description);
}

}  // namespace Interface::ConfigurableComponents::Windows
