#pragma once

#include <memory>

#include "engine/scheduler/RoutineWait.h"
#include "engine/scheduler/Wait.h"
#include "engine/tween/Tween.h"

namespace Engine::Wait {

// Resumes a routine once the tween has completed or died (checked on the routine's next tick).
inline RoutineWait ForTween(const TweenHandle& tween) {
    std::weak_ptr<Tween> weak = tween;
    return Until([weak] {
        auto alive = weak.lock();
        return !alive || !alive->IsActive();
    });
}

}  // namespace Engine::Wait
