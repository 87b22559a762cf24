/*
 * Takes its single window variant from remote config whenever the base view's config subscriptions
 * call FetchData; until then the member's initial value is used.
 */
#include "game/offers/views/DiamondsPlaneView.h"

#include "game/core/config/RemoteConfig.h"
#include "game/offers/events/AdOfferType.h"

namespace Interface::ConfigurableComponents::Views {

DiamondsPlaneView::DiamondsPlaneView() {
    offer = Events::AdOffer(Events::AdOfferType::DiamondsPlane, "yes", "fly");
}

void DiamondsPlaneView::FetchData() {
    _variant = SDK::RemoteConfig::DiamondsPlaneVariant.Value();
}

}  // namespace Interface::ConfigurableComponents::Views
