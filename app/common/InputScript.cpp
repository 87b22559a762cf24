#include "common/InputScript.h"

#include <algorithm>

#include "engine/app/App.h"

namespace Launcher {

InputScript::InputScript(std::vector<LaunchOptions::ScriptedInput> script) : _script(std::move(script)) {
    std::stable_sort(_script.begin(), _script.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
}

void InputScript::OnFrame(float) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // Posted work runs at the start of the next frame, before its input and updates, so key edges and
    // pointers reach every component as real input would.
    if (_releasePending) {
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
    if (_next >= _script.size() || app->RealTimeSinceLaunch() < _script[_next].at) {
        return;
    }
    const auto& input = _script[_next++];
    const int height = app->Screen().height;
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
