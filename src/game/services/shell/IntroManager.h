#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scheduler/RoutineHandle.h"

namespace SDK {

// The intro scene's timer: after loadDelay seconds on the slow segment it removes the intro and builds the
// next scene in its place.
class IntroManager : public Engine::Component {
public:
    std::function<void()> nextScene;
    float loadDelay = 1.0f;

    bool Loaded() const { return _loaded; }

protected:
    void OnStart() override;

private:
    void Load();

    bool _loaded = false;
    Engine::RoutineHandle _wait;
};

}  // namespace SDK
