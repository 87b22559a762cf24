/*
 * Projects finger positions through a camera to an object's depth, reduces them to one axis and
 * derives from them how long a finger rested and how fast a release glides. Nothing is stored
 * between calls; RestartMeasurement alone changes the finger it is given.
 */
#include "game/interface/scroll/ScrollGesture.h"

#include <cmath>

#include "game/utils/FingerExtensions.h"

namespace Interface {
namespace {

float Along(const Engine::Vector3& point, ScrollGesture::Axis axis) {
    return axis == ScrollGesture::Axis::X ? point.x : point.y;
}

}  // namespace

Engine::Vector3 ScrollGesture::CurrentWorld(const Engine::Finger& finger, const Engine::Node& object,
                                            const Engine::Camera& camera) {
    return Utils::Extensions::FingerExtensions::GetWorldPosition2D(
        Engine::FingerSnapshot{finger.age, finger.screenPosition}, object, camera);
}

float ScrollGesture::RestTime(const Engine::Finger& finger, const Engine::Node& object,
                              const Engine::Camera& camera, Axis axis, float offset) {
    if (finger.snapshots.empty()) {
        return 0.0f;
    }
    using Utils::Extensions::FingerExtensions;
    const float last =
        Along(FingerExtensions::GetWorldPosition2D(finger.snapshots.back(), object, camera), axis);
    // Runs from the front, so the earliest near snapshot counts: positions 0, 2.0 and 2.1 at ages
    // 0.1, 0.2 and 0.3 with offset 0.35 match at 2.0, and a finger aged 0.32 has rested 0.12 s.
    for (const Engine::FingerSnapshot& snapshot : finger.snapshots) {
        const float at = Along(FingerExtensions::GetWorldPosition2D(snapshot, object, camera), axis);
        if (std::fabs(at - last) < offset) {
            return finger.age - snapshot.age;
        }
    }
    return 0.0f;
}

void ScrollGesture::RestartMeasurement(Engine::Finger& finger) {
    finger.ClearSnapshots();
    finger.age = 0.0f;
    finger.startScreenPosition = finger.screenPosition;
}

// Travel 3 in 0.2 s with multiplier 1 gives 15; the same travel after a rest of 0.1 s, with limits
// 0.065 and 0.35, gives 0.
float ScrollGesture::ReleaseSpeed(float travel, float age, float rest, float minimalRest, float restDistance,
                                  float multiplier) {
    if (age <= 0.0f || (rest >= minimalRest && travel > restDistance)) {
        return 0.0f;
    }
    return travel * multiplier / age;
}

}  // namespace Interface
