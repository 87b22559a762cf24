#pragma once

#include <cstddef>
#include <vector>

#include "common/LaunchOptions.h"
#include "engine/scene/Component.h"

namespace Launcher {

// Plays the command line's scripted taps and back-key presses at their times, so a screenshot sequence
// can show the game reacting to input.
class InputScript : public Engine::Component {
public:
    explicit InputScript(std::vector<LaunchOptions::ScriptedInput> script);

    bool WantsUpdate() const override { return _next < _script.size() || _releasePending; }
    bool MayWantUpdate() const override { return true; }

protected:
    void Update(float dt) override;

private:
    std::vector<LaunchOptions::ScriptedInput> _script;
    std::size_t _next = 0;
    bool _releasePending = false;
};

}  // namespace Launcher
