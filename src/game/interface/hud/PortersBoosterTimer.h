#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"

namespace Interface {

// The time left of the running porters booster, shown exactly while it runs.
class PortersBoosterTimer : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> time;
    // The object shown while the booster runs; its own node when unset.
    Engine::Ref<Engine::Node> shown;

    void RefreshState();

protected:
    // Modules register after the scene is built, so they are taken at the first frame.
    void OnStart() override;

private:
    void StartRefreshing();

    Engine::Subscription _gameReady;
    Engine::RoutineHandle _refresh;
};

}  // namespace Interface
