#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scheduler/Routine.h"
#include "engine/scheduler/TimeKind.h"

namespace Engine {

struct RoutineTask;

// What a suspended routine waits for; built by the Engine::Wait functions and awaited with co_await.
class RoutineWait {
public:
    // Frame steps such as 1/60 never sum exactly; without this slack sixty of them would fall short of a
    // second.
    static constexpr double kTimeSlack = 1e-9;

    // The default wait is one tick.
    RoutineWait() = default;

    static RoutineWait ForSeconds(double seconds, TimeKind kind) {
        RoutineWait wait(Kind::Seconds);
        wait._timeKind = kind;
        // NaN and negative durations behave as zero: the next tick.
        wait._remaining = seconds > 0.0 ? seconds : 0.0;
        return wait;
    }
    static RoutineWait ForCondition(std::function<bool()> condition, bool resumeWhen) {
        if (!condition) {
            return RoutineWait();
        }
        RoutineWait wait(resumeWhen ? Kind::Until : Kind::While);
        wait._condition = std::move(condition);
        return wait;
    }
    static RoutineWait ForRoutine(std::shared_ptr<const RoutineTask> target) {
        RoutineWait wait(Kind::Routine);
        wait._target = std::move(target);
        return wait;
    }

    // Back to the default one-tick wait; what is already empty is left alone, as a fresh wait would leave it.
    void Clear() {
        if (_condition) {
            _condition = nullptr;
        }
        if (_target) {
            _target.reset();
        }
        _kind = Kind::Frame;
        _timeKind = TimeKind::Scaled;
        _remaining = 0.0;
    }

    // Counts one tick of the routine's segment; true once the routine may go on.
    bool Tick(double scaledDelta, double realDelta) {
        switch (_kind) {
            case Kind::Frame:
                return true;
            case Kind::Seconds:
                _remaining -= _timeKind == TimeKind::Real ? realDelta : scaledDelta;
                return _remaining <= kTimeSlack;
            case Kind::Until:
                return _condition();
            case Kind::While:
                return !_condition();
            case Kind::Routine:
                return TargetEnded();
        }
        return true;
    }

    // A timed wait is filed by its deadline instead of being counted down every tick.
    bool IsTimed() const { return _kind == Kind::Seconds; }
    double RemainingSeconds() const { return _remaining; }
    TimeKind Clock() const { return _timeKind; }

    // Conditions and timers are looked at on the next tick at the earliest; only an ended routine is
    // no reason to suspend.
    bool await_ready() const { return _kind == Kind::Routine && TargetEnded(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
    void await_resume() const noexcept {}

private:
    enum class Kind : std::uint8_t { Frame, Seconds, Until, While, Routine };

    explicit RoutineWait(Kind kind) : _kind(kind) {}
    bool TargetEnded() const;

    Kind _kind = Kind::Frame;
    TimeKind _timeKind = TimeKind::Scaled;
    double _remaining = 0.0;
    std::function<bool()> _condition;
    std::shared_ptr<const RoutineTask> _target;
};

}  // namespace Engine
