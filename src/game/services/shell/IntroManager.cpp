/*
 * Runs a real-time wait and then swaps the intro node for whatever nextScene builds; without an
 * app the swap happens at once.
 */
#include "game/services/shell/IntroManager.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Wait.h"

namespace SDK {
namespace {

Engine::Routine WaitThen(double seconds, std::function<void()> then) {
    co_await Engine::Wait::RealSeconds(seconds);
    then();
}

}  // namespace

void IntroManager::OnStart() {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        Load();
        return;
    }
    _wait =
        app->GetScheduler().Start(WaitThen(loadDelay, [this] { Load(); }), {}, Engine::Segment::Slow, Life());
}

void IntroManager::Load() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    // Moved out before the node is destroyed, because nextScene belongs to this component and may
    // die with it.
    std::function<void()> next = std::move(nextScene);
    GetScene().Destroy(GetNode());
    if (next) {
        next();
    }
}

}  // namespace SDK
