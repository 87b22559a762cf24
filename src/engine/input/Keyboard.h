#pragma once

#include <array>
#include <cstddef>

#include "engine/input/Key.h"

namespace Engine {

// Key states with "pressed" and "released this frame" edges; the back end reports changes, the app ends
// frames.
class Keyboard {
public:
    void SetKey(Key key, bool down) {
        auto& state = _keys[Index(key)];
        if (down && !state.down) {
            state.pressedThisFrame = true;
        }
        if (!down && state.down) {
            state.releasedThisFrame = true;
        }
        state.down = down;
    }

    bool IsDown(Key key) const { return _keys[Index(key)].down; }
    bool WasPressedThisFrame(Key key) const { return _keys[Index(key)].pressedThisFrame; }
    bool WasReleasedThisFrame(Key key) const { return _keys[Index(key)].releasedThisFrame; }
    // An overlay that took this frame's press or release of the key hides it from everyone read later.
    void Consume(Key key) {
        auto& state = _keys[Index(key)];
        state.pressedThisFrame = false;
        state.releasedThisFrame = false;
    }

    void EndFrame() {
        for (auto& state : _keys) {
            state.pressedThisFrame = false;
            state.releasedThisFrame = false;
        }
    }

private:
    struct State {
        bool down = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<State, static_cast<std::size_t>(Key::Count)> _keys{};
};

}  // namespace Engine
