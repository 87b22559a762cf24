#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace Utils::Extensions {

// Shortcuts on scene transforms: partial position changes, copying one transform onto another, and
// moving one onto another smoothly.
class TransformExtensions {
public:
    // Replace the given components of the local or world position and keep the others.
    static Engine::Node& SetLocalPosition(Engine::Node& t, std::optional<float> x = std::nullopt,
                                          std::optional<float> y = std::nullopt,
                                          std::optional<float> z = std::nullopt);
    static Engine::Node& SetPosition(Engine::Node& t, std::optional<float> x = std::nullopt,
                                     std::optional<float> y = std::nullopt,
                                     std::optional<float> z = std::nullopt);
    static Engine::Node& AddToPosition(Engine::Node& t, float x = 0.0f, float y = 0.0f, float z = 0.0f);
    static Engine::Node& AddToLocalPosition(Engine::Node& t, float x = 0.0f, float y = 0.0f, float z = 0.0f);

    // other's world position, world rotation and local scale onto t.
    static Engine::Node& Set(Engine::Node& t, const Engine::Node& other);
    // The same over `time` seconds: move, turn and scale together in one sequence, towards what other
    // holds now.
    static std::shared_ptr<Engine::Sequence> SetSmoothly(Engine::TweenManager& tweens, Engine::Node& t,
                                                         const Engine::Node& other, float time);

private:
    // The local angles that give t the world turn of other. The game's world is flat: only z turns
    // accumulate through parents.
    static Engine::Vector3 LocalEulerMatching(const Engine::Node& t, const Engine::Node& other);
};

}  // namespace Utils::Extensions
