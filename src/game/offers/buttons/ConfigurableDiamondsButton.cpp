/*
 * Sells the offer for diamonds: Set fixes the price and the offer name, and a tap spends, reports
 * and then completes the component, in that order.
 */
#include "game/offers/buttons/ConfigurableDiamondsButton.h"

#include <cmath>

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/services/analytics/EventsManager.h"

namespace Interface::ConfigurableComponents::Buttons {

void ConfigurableDiamondsButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableButton::Set(component, settings);
    _eventsName = OfferName();
    // An entry without an amount costs 0.
    _price = settings.amount.value_or(0.0);
    SetCaption("<sprite=0>" + Engine::InvariantNumber::ToString(_price));
}

void ConfigurableDiamondsButton::OnTap() {
    if (!BeginTap()) {
        return;
    }
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    // A failed spend leaves the component unprocessed, so the button stays and can be tapped
    // again.
    if (currency == nullptr || !currency->SpendDiamonds(_price)) {
        return;
    }
    // Analytics takes whole numbers: a price of 2.5 is spent as 2.5 but reported as 3.
    SDK::EventsManager::SpendVirtualCurrency(_eventsName, static_cast<int>(std::lround(_price)),
                                             Events::AdOfferVariant::Diamonds);
    if (OfferComponent* component = Linked()) {
        component->SetProcessingMethod(Events::AdOfferVariant::Diamonds);
        component->HandleSuccess();
    }
}

}  // namespace Interface::ConfigurableComponents::Buttons
