#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

struct RoutineTask;

// A resumable game routine: a coroutine that does nothing until a Scheduler starts it or a routine awaits it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Passes control between parent and child through the scheduler rather than by symmetric transfer,
    // which unoptimised builds do not turn into tail calls: a loop over short children would blow the stack.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Runs a child inside the awaiting routine. The awaiter owns the child's frame and lives in the parent's
    // frame, so the child dies with its parent.
    class Awaiter {
    public:
        explicit Awaiter(Handle child) noexcept : _child(child) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        Awaiter(Awaiter&& other) noexcept : _child(std::exchange(other._child, {})) {}
        Awaiter& operator=(Awaiter&&) = delete;
        ~Awaiter() {
            if (_child) {
                _child.destroy();
            }
        }

        bool await_ready() const noexcept { return !_child; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (_child.promise().error) {
                std::rethrow_exception(_child.promise().error);
            }
        }

    private:
        Handle _child;
    };

    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Awaiter operator co_await() && noexcept { return Awaiter(std::exchange(_frame, {})); }

private:
    friend class Scheduler;

    explicit Routine(Handle frame) noexcept : _frame(frame) {}
    void Reset() noexcept {
        if (auto frame = std::exchange(_frame, {})) {
            frame.destroy();
        }
    }

    Handle _frame;
};

}  // namespace Engine
