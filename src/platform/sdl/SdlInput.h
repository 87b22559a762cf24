#pragma once

#include <optional>
#include <unordered_map>

#include <SDL.h>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace Engine {
class App;
}

namespace Platform::Sdl {

// Turns SDL's mouse, touch and key events into the app's pointer samples and key states: the left mouse
// button is pointer 0, fingers are pointers 1 and up; positions are output pixels from the bottom-left.
class SdlInput {
public:
    SdlInput(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}

    // True when the event was input and went to the app.
    bool Handle(const SDL_Event& event, Engine::App& app);

    static std::optional<Engine::Key> MapKey(SDL_Keycode key);

private:
    Engine::Vector2 FromWindow(float x, float y) const;
    Engine::Vector2 FromNormalized(float x, float y) const;
    int FingerId(SDL_FingerID finger, bool allocate);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    bool _mouseDown = false;
    std::unordered_map<SDL_FingerID, int> _fingers;
};

}  // namespace Platform::Sdl
