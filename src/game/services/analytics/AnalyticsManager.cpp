#include "game/services/analytics/AnalyticsManager.h"

#include "engine/app/App.h"

namespace SDK {

void AnalyticsManager::Reset() {
    OnAnalyticsReady.Clear();
    _backEndInitialized = false;
    forceUpdateProperties = false;
}

void AnalyticsManager::OnStart() {
    // The back end's dependency check answers on the main thread at the next frame; the local back end
    // is always available.
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->MainThread().Post([this, life = Life()] {
            if (life.IsAlive()) {
                InitializeBackEnd();
            }
        });
    }
}

void AnalyticsManager::InitializeBackEnd() {
    if (_backEndInitialized) {
        return;
    }
    _backEndInitialized = true;
    OnAnalyticsReady.Raise();
}

}  // namespace SDK
