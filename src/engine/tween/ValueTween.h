#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// Tweens a plain number from one value to another and hands each step's value to a callback.
class ValueTween : public Tween {
public:
    ValueTween(double from, double to, float duration, std::function<void(double)> onValue);

protected:
    void Apply(float eased) override;

private:
    double _from;
    double _to;
    std::function<void(double)> _onValue;
};

}  // namespace Engine
