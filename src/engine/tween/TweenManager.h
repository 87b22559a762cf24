#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/AlphaTarget.h"
#include "engine/core/TransformTarget.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Makes tweens, keeps the top-level ones and plays them on scaled time, once per frame.
//
// Every maker registers the tween, which plays from the next Update; one made during an Update
// waits for the following one. Update walks a stable list, so callbacks may kill or make tweens.
// Kill(id) and IsTweening(id) see top-level tweens only: give the id to the sequence.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle MoveLocal(TransformTarget& target, Vector3 end, float duration);
    TweenHandle MoveLocalX(TransformTarget& target, float end, float duration);
    TweenHandle MoveLocalY(TransformTarget& target, float end, float duration);
    TweenHandle MoveLocalZ(TransformTarget& target, float end, float duration);
    TweenHandle Move(TransformTarget& target, Vector3 endWorld, float duration);
    TweenHandle MoveX(TransformTarget& target, float endWorld, float duration);
    TweenHandle MoveY(TransformTarget& target, float endWorld, float duration);
    TweenHandle Scale(TransformTarget& target, Vector3 end, float duration);
    TweenHandle Scale(TransformTarget& target, float uniform, float duration);
    // Each Euler component goes straight from start to end: no shortest-way wrapping.
    TweenHandle RotateLocal(TransformTarget& target, Vector3 endEuler, float duration);
    TweenHandle Fade(AlphaTarget& target, float endAlpha, float duration);
    // World space, from the target's position at the start; see PathTween for the point groups.
    TweenHandle CubicPath(TransformTarget& target, std::vector<Vector3> points, float duration,
                          int resolution = 10);
    TweenHandle Value(double from, double to, float duration, std::function<void(double)> onValue);
    std::shared_ptr<Engine::Sequence> Sequence();

    // Kills every top-level tween with this id and returns how many it killed.
    int Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);
    // Top-level tweens playing or waiting out their delay.
    int ActiveCount() const;
    bool IsTweening(std::string_view id) const;

    void Update(float scaledDelta);

private:
    TweenHandle Add(TweenHandle tween);
    void Compact();

    std::vector<TweenHandle> _tweens;
    int _walking = 0;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace Engine
