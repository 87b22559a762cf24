#pragma once

#include <string>

#include "engine/scene/Animator.h"
#include "engine/scene/Ref.h"

namespace Headless {

// One call the game made on an animator: the call's name ("SetTrigger", "Play", "SetBool", ...) and its
// argument as the animator reports it ("Open", "busy=true").
struct AnimatorCall {
    Engine::Ref<const Engine::Animator> animator;
    std::string node;
    std::string call;
    std::string arg;
};

}  // namespace Headless
