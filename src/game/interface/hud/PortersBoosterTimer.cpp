/*
 * Polls the boosters module once a second after the game is ready, turning a node on or off with
 * the porters booster and writing the time left.
 */
#include "game/interface/hud/PortersBoosterTimer.h"

#include "engine/app/App.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {

void PortersBoosterTimer::OnStart() {
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { StartRefreshing(); });
    if (SDK::RemoteConfig::IsGameReady()) {
        StartRefreshing();
    }
}

void PortersBoosterTimer::StartRefreshing() {
    RefreshState();
    Engine::App* app = Engine::App::Of(*this);
    // A second ready signal refreshes the state but must not start a second loop.
    if (app != nullptr && !_refresh.IsRunning()) {
        _refresh = app->GetScheduler().Every(
            1.0, [this] { RefreshState(); }, {}, Life());
    }
}

void PortersBoosterTimer::RefreshState() {
    const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    const bool running = boosters != nullptr && boosters->IsPortersBoosterActive();
    Engine::Node* node = shown ? shown.Get() : &GetNode();
    if (node != nullptr) {
        node->SetActive(running);
    }
    // A true running implies a non-null module, which makes the dereference below valid; once the
    // booster stops, the last text stays in place.
    if (Engine::TextRenderer* text = time.Get(); text != nullptr && running) {
        text->text =
            Utils::Extensions::TimeSpanExtensions::ToGameFormat(boosters->PortersBoosterTimeLeft(), true);
    }
}

}  // namespace Interface
