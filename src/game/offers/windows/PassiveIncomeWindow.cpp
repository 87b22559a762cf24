/*
 * Builds the window's variants from the passive-income presets and variants, then writes the
 * chosen variant's title and its description with the multiplier filled in.
 */
#include "game/offers/windows/PassiveIncomeWindow.h"

#include "game/core/config/RemoteConfig.h"
#include "game/offers/windows/OfferTexts.h"

namespace Interface::ConfigurableComponents::Windows {
namespace {

// Missing details and missing multiplier both give 0, so the description then shows 0 in place of
// "%d".
double Multiplier(const Variant<Rewards::Details>& variant) {
    return variant.details ? static_cast<double>(variant.details->multiplier.value_or(0)) : 0.0;
}

}  // namespace

Collection<Rewards::Details> PassiveIncomeWindow::FetchData() {
    return CollectionFrom(kDefaultVariant, SDK::RemoteConfig::PassiveIncomePresets,
                          &SDK::RemoteConfig::PassiveIncomeVariants);
}

void PassiveIncomeWindow::ParseSettings(const Variant<Rewards::Details>& variant) {
    RewardComponent::ParseSettings(variant);
    OfferTexts::Set(title, variant.title);
    OfferTexts::Set(description, variant.description, Multiplier(variant));
}

}  // namespace Interface::ConfigurableComponents::Windows
