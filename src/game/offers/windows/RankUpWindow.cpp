/*
 * Builds the rank-up variants from remote config and fills in the chosen one. The title comes from
 * the player's rank and not from the variant, while the description follows the variant's type.
 */
#include "game/offers/windows/RankUpWindow.h"

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/offers/Type.h"
#include "game/offers/windows/OfferTexts.h"
#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Windows {
namespace {

double Multiplier(const Variant<Rewards::Details>& variant) {
    return variant.details ? static_cast<double>(variant.details->multiplier.value_or(0)) : 0.0;
}

}  // namespace

Collection<Rewards::Details> RankUpWindow::FetchData() {
    return CollectionFrom(kDefaultVariant, SDK::RemoteConfig::RankUpPresets,
                          &SDK::RemoteConfig::RankUpVariants);
}

void RankUpWindow::ParseSettings(const Variant<Rewards::Details>& variant) {
    RewardComponent::ParseSettings(variant);
    if (Engine::TextRenderer* text = title.Get()) {
        // The shown rank is one above Rank(): a Rank() of 4 reads as 5. Without the experience
        // module the title falls back to 1.
        auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
        const int rank = experience != nullptr ? experience->Rank() : 0;
        text->text = SDK::Localization::GetTranslation("rank", static_cast<double>(rank + 1)) + "!";
    }
    // A variant with no type compares as an empty string and takes the description without a
    // number.
    if (variant.type.value_or("") == Type::CoinsMultiplicable) {
        OfferTexts::Set(description, variant.description, Multiplier(variant));
    } else {
        OfferTexts::Set(description, variant.description);
    }
}

}  // namespace Interface::ConfigurableComponents::Windows
