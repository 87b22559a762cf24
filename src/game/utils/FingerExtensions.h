#pragma once

#include "engine/input/Finger.h"
#include "engine/input/FingerSnapshot.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace Utils::Extensions {

// World positions of a finger at the depth of a given object as a given camera sees it, so that 2D
// objects at any depth are dragged exactly under the finger.
class FingerExtensions {
public:
    static Engine::Vector3 GetStartWorldPosition2D(const Engine::Finger& finger, const Engine::Node& object,
                                                   const Engine::Camera& camera);
    // Where the finger was at the previous frame.
    static Engine::Vector3 GetLastWorldPosition2D(const Engine::Finger& finger, const Engine::Node& object,
                                                  const Engine::Camera& camera);
    // How far the finger moved in the world since the previous frame.
    static Engine::Vector3 GetLastWorldDelta2D(const Engine::Finger& finger, const Engine::Node& object,
                                               const Engine::Camera& camera);
    static Engine::Vector3 GetWorldPosition2D(const Engine::FingerSnapshot& snapshot,
                                              const Engine::Node& object, const Engine::Camera& camera);

    // Removes every handler of the finger events (the developer restart builds them anew).
    static void ClearEvents(Engine::TouchInput& touch) { touch.ClearAllHandlers(); }

private:
    static Engine::Vector3 WorldAtDepthOf(Engine::Vector2 screen, const Engine::Node& object,
                                          const Engine::Camera& camera);
};

}  // namespace Utils::Extensions
