#pragma once

#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace Interface {

// The finger arithmetic every drag scroll shares: where the finger is, how long it rested before release,
// the restart at a change of direction, the glide speed a release leaves and the limits.
class ScrollGesture {
public:
    enum class Axis { X, Y };

    // Where the finger is now, at the object's depth as the camera sees it.
    static Engine::Vector3 CurrentWorld(const Engine::Finger& finger, const Engine::Node& object,
                                        const Engine::Camera& camera);

    // How long the finger stayed within `offset` (along the axis, through the camera) of its last recorded
    // snapshot: its age minus the age of the first snapshot that near. A finger without snapshots (a
    // release straight after a change of direction cleared them) has rested 0 s.
    static float RestTime(const Engine::Finger& finger, const Engine::Node& object,
                          const Engine::Camera& camera, Axis axis, float offset);

    // A change of direction measures the gesture afresh from where the finger is.
    static void RestartMeasurement(Engine::Finger& finger);

    // The speed a release adds: travel over age, unless the finger rested long enough after moving
    // further than the rest distance. Nothing for a finger of age 0.
    static float ReleaseSpeed(float travel, float age, float rest, float minimalRest, float restDistance,
                              float multiplier);

    // Below lower gives lower, else above upper gives upper. A short content can put the limits the wrong
    // way round; then the lower one holds, so the list rests there rather than jumping between the two
    // limits every frame.
    static float ClampLowerFirst(float value, float lower, float upper) {
        if (value < lower) {
            return lower;
        }
        if (value > upper) {
            return upper < lower ? lower : upper;
        }
        return value;
    }
};

}  // namespace Interface
