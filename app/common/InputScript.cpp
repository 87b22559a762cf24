/*
 * Turns a list of timed inputs into pointer and key events, handling at most one step a frame.
 * Each frame first continues a drag, then releases an earlier press, and only then starts the next
 * input that is due. Events are posted to the main thread rather than applied at once, and _next
 * always points past the input in progress.
 */
#include "common/InputScript.h"

#include <algorithm>

#include "engine/app/App.h"

namespace Launcher {

InputScript::InputScript(std::vector<LaunchOptions::ScriptedInput> script) : _script(std::move(script)) {
    // The rest of the class looks only at the entry at _next, so the list has to be in time order.
    // The stable sort keeps inputs with equal times in the order they were given.
    std::stable_sort(_script.begin(), _script.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
}

// Moves the pointer along the drag by real time, one sample a frame, and lets go at its end.
void InputScript::StepDrag() {
    Engine::App* app = Engine::App::Of(*this);
    const auto& drag = _script[_next - 1];
    // A drag that starts at 2.0 s and lasts 0.5 s is halfway, t = 0.5, at 2.25 s. The clamp makes
    // a late frame land exactly on the end point.
    const double t = std::clamp((app->RealTimeSinceLaunch() - drag.at) / drag.seconds, 0.0, 1.0);
    const int height = app->Screen().height;
    const float x = static_cast<float>(drag.x + (drag.toX - drag.x) * t);
    // Script positions count down from the top, pointer positions up from the bottom: in a window
    // 960 high, y = 157 becomes 803.
    const float y = static_cast<float>(height - (drag.y + (drag.toY - drag.y) * t));
    const bool done = t >= 1.0;
    app->MainThread().Post([app, x, y, done] {
        app->PushPointer({0, {x, y}, Engine::PointerPhase::Move});
        if (done) {
            app->PushPointer({0, {x, y}, Engine::PointerPhase::Up});
        }
    });
    _dragging = !done;
}

void InputScript::OnFrame(float) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    if (_dragging) {
        StepDrag();
        return;
    }
    // Posted work runs at the start of the next frame, before its input and updates, so key edges and
    // pointers reach every component as real input would.
    if (_releasePending) {
        // The release waits for the frame after the press, so that components see the two as
        // separate edges.
        _releasePending = false;
        const auto& done = _script[_next - 1];
        const int height = app->Screen().height;
        app->MainThread().Post([app, done, height] {
            if (done.isKey) {
                app->Keys().SetKey(Engine::Key::Escape, false);
            } else {
                app->PushPointer({0,
                                  {static_cast<float>(done.x), static_cast<float>(height - done.y)},
                                  Engine::PointerPhase::Up});
            }
        });
        return;
    }
    // An input that falls due while another is in progress is played late, not dropped.
    if (_next >= _script.size() || app->RealTimeSinceLaunch() < _script[_next].at) {
        return;
    }
    // The reference is only local; the posted lambdas below capture the entry by value.
    const auto& input = _script[_next++];
    const int height = app->Screen().height;
    if (input.isDrag) {
        app->MainThread().Post([app, input, height] {
            app->PushPointer({0,
                              {static_cast<float>(input.x), static_cast<float>(height - input.y)},
                              Engine::PointerPhase::Down});
        });
        _dragging = true;
        return;
    }
    app->MainThread().Post([app, input, height] {
        if (input.isKey) {
            app->Keys().SetKey(Engine::Key::Escape, true);
        } else {
            app->PushPointer({0,
                              {static_cast<float>(input.x), static_cast<float>(height - input.y)},
                              Engine::PointerPhase::Down});
        }
    });
    _releasePending = true;
}

}  // namespace Launcher
