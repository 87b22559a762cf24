/*
 * Walks through a remotely configured cycle of offers, one step per finished showing. The saved
 * counter picks the entry when the view opens and moves on in OnExit, so the position outlasts the
 * session. Fetching replaces the cycle but leaves the counter alone.
 */
#include "game/offers/views/CoinsPlaneView.h"

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/offers/CycleJson.h"
#include "game/offers/events/AdOfferType.h"

namespace Interface::ConfigurableComponents::Views {

CoinsPlaneView::CoinsPlaneView() {
    offer = Events::AdOffer(Events::AdOfferType::CoinsPlane, "yes", "fly");
}

int CoinsPlaneView::Counter() {
    return Core::Modules::SaveModule::LoadGlobalValue<int>(kCounterKey, 0);
}

ViewSettings CoinsPlaneView::GetCurrentSettings() {
    if (_cycle.empty()) {
        FetchData();
    }
    const int count = static_cast<int>(_cycle.size());
    if (count == 0) {
        return {"coins_multiplicable", std::nullopt};
    }
    // Adding count keeps the index in range for a negative counter too: with 3 entries, 7 gives 1
    // and -1 gives 2.
    return _cycle[static_cast<std::size_t>(((Counter() % count) + count) % count)];
}

void CoinsPlaneView::FetchData() {
    _cycle =
        CycleJson::Read(SDK::RemoteConfig::CoinsPlaneCycle.Name(), SDK::RemoteConfig::CoinsPlaneCycle.Value(),
                        SDK::RemoteConfig::CoinsPlaneCycle.DefaultValue());
}

void CoinsPlaneView::OnExit() {
    Core::Modules::SaveModule::SaveGlobalValue<int>(kCounterKey, Counter() + 1);
}

}  // namespace Interface::ConfigurableComponents::Views
