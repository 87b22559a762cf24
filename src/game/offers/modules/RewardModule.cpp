/*
 * Feeds a reward component from the remote module presets, adds the title and description texts,
 * and marks gift variants as processed.
 */
#include "game/offers/modules/RewardModule.h"

#include "game/core/config/RemoteConfig.h"
#include "game/offers/Type.h"
#include "game/offers/windows/OfferTexts.h"

namespace Interface::ConfigurableComponents::Modules {

Collection<Rewards::Details> RewardModule::FetchData() {
    return CollectionFrom(kDefaultVariant, SDK::RemoteConfig::ModulesPresets,
                          &SDK::RemoteConfig::ModulesVariants);
}

void RewardModule::ParseSettings(const Variant<Rewards::Details>& variant) {
    // The base parse goes first, so the two texts below are written last and win.
    RewardComponent::ParseSettings(variant);
    Windows::OfferTexts::Set(title, variant.title);
    Windows::OfferTexts::Set(description, variant.description);
    if (variant.type.value_or("") == Type::Gift) {
        SetProcessed(true);
        // The strip shows instead of the processed look.
        if (Engine::Node* bar = processedBar.Get()) {
            // Comes after SetProcessed, so the bar ends up hidden even if that call shows it.
            bar->SetActive(false);
        }
    }
}

}  // namespace Interface::ConfigurableComponents::Modules
