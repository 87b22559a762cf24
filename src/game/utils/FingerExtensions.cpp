/*
 * Turns finger screen positions into world points at the depth of a given object. Each public
 * conversion only chooses which recorded screen position to use, and WorldAtDepthOf does the work
 * for all of them. No state is kept, so the object's and the camera's positions at the time of the
 * call decide the result.
 */
#include "game/utils/FingerExtensions.h"

namespace Utils::Extensions {

Engine::Vector3 FingerExtensions::WorldAtDepthOf(Engine::Vector2 screen, const Engine::Node& object,
                                                 const Engine::Camera& camera) {
    // The depth is the gap along world z, not the straight-line distance: a camera at z -10 and an
    // object at z 0 give 10, whatever their x and y.
    const float distance = object.Position().z - camera.GetNode().Position().z;
    return camera.ScreenToWorldPoint({screen.x, screen.y, distance});
}

Engine::Vector3 FingerExtensions::GetStartWorldPosition2D(const Engine::Finger& finger,
                                                          const Engine::Node& object,
                                                          const Engine::Camera& camera) {
    return WorldAtDepthOf(finger.startScreenPosition, object, camera);
}

Engine::Vector3 FingerExtensions::GetLastWorldPosition2D(const Engine::Finger& finger,
                                                         const Engine::Node& object,
                                                         const Engine::Camera& camera) {
    return WorldAtDepthOf(finger.lastScreenPosition, object, camera);
}

Engine::Vector3 FingerExtensions::GetLastWorldDelta2D(const Engine::Finger& finger,
                                                      const Engine::Node& object,
                                                      const Engine::Camera& camera) {
    // Both points are converted with the camera as it stands now, so a camera move between the two
    // frames does not count as finger movement.
    return WorldAtDepthOf(finger.screenPosition, object, camera) -
           WorldAtDepthOf(finger.lastScreenPosition, object, camera);
}

Engine::Vector3 FingerExtensions::GetWorldPosition2D(const Engine::FingerSnapshot& snapshot,
                                                     const Engine::Node& object,
                                                     const Engine::Camera& camera) {
    return WorldAtDepthOf(snapshot.screenPosition, object, camera);
}

}  // namespace Utils::Extensions
