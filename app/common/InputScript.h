#pragma once

#include <cstddef>
#include <vector>

#include "common/LaunchOptions.h"
#include "engine/scene/Component.h"

namespace Launcher {

// Plays the command line's scripted taps, drags and back-key presses at their times, so a screenshot
// sequence can show the game reacting to input.
class InputScript : public Engine::Component {
public:
    explicit InputScript(std::vector<LaunchOptions::ScriptedInput> script);

    bool WantsFrame() const override { return _next < _script.size() || _releasePending || _dragging; }
    bool MayWantFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;

private:
    void StepDrag();

    std::vector<LaunchOptions::ScriptedInput> _script;
    std::size_t _next = 0;
    bool _releasePending = false;
    // The drag under way: _script[_next - 1].
    bool _dragging = false;
};

}  // namespace Launcher
