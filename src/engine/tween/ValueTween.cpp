/*
 * Turns the eased progress of a tween into a number between two fixed ends and passes it to the
 * callback.
 */
#include "engine/tween/ValueTween.h"

#include <utility>

namespace Engine {

ValueTween::ValueTween(double from, double to, float duration, std::function<void(double)> onValue)
    : Tween(duration), _from(from), _to(to), _onValue(std::move(onValue)) {}

// From 10 to 20, an eased value of 0.25 gives 12.5. From 1 upwards _to itself is passed, so the
// end is exact and free of rounding. An empty callback is skipped, as calling it would throw.
void ValueTween::Apply(float eased) {
    if (_onValue) {
        _onValue(eased >= 1.0f ? _to : _from + (_to - _from) * eased);
    }
}

}  // namespace Engine
