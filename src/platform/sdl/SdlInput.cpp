/*
 * Turns SDL mouse, touch and key events into the engine's pointer and key input. Handle sorts each
 * event, converts its position to output pixels from the bottom-left and pushes it to the app,
 * returning false for events it does not use. The left mouse button is pointer 0 and fingers get
 * ids from 1 up. The held-button flag and the finger table carry over between events, so moves and
 * releases count only after a matching press.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/app/App.h"

namespace Platform::Sdl {

std::optional<Engine::Key> SdlInput::MapKey(SDL_Keycode key) {
    // Letters and digits map by their offset from the first of the range, which needs the engine's
    // keys to be declared in the same unbroken order.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<Engine::Key>(static_cast<int>(Engine::Key::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Engine::Key>(static_cast<int>(Engine::Key::Num0) + (key - SDLK_0));
    }
    // The keypad range starts at 1 because SDL places keypad 0 after 9; that key has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<Engine::Key>(static_cast<int>(Engine::Key::Num1) + (key - SDLK_KP_1));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Engine::Key::Escape;
        case SDLK_SPACE:
            return Engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Engine::Key::Return;
        case SDLK_KP_0:
            return Engine::Key::Num0;
        default:
            return std::nullopt;
    }
}

Engine::Vector2 SdlInput::FromWindow(float x, float y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    // Window units and output pixels differ on high-density displays.
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float sy =
        static_cast<float>(outputHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    // With a 540x960 window on a 1080x1920 output, (100, 200) scales to (200, 400) and flips to
    // (200, 1520).
    return {x * sx, static_cast<float>(outputHeight) - y * sy};
}

// SDL reports touches as fractions of the window from the top-left, so no window size is needed: y
// 0.25 on a 1920-pixel output gives 1440.
Engine::Vector2 SdlInput::FromNormalized(float x, float y) const {
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    return {x * static_cast<float>(outputWidth), (1.0f - y) * static_cast<float>(outputHeight)};
}

// Only a finger going down may allocate; for the others 0 means an unknown finger, which cannot
// clash because ids start at 1.
int SdlInput::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto found = _fingers.find(finger); found != _fingers.end()) {
        return found->second;
    }
    if (!allocate) {
        return 0;
    }
    // The lowest free id, so ids stay small like a phone's finger indices.
    int id = 1;
    // With ids 1 and 3 held, 1 is taken and the new finger gets 2.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    _fingers.emplace(finger, id);
    return id;
}

bool SdlInput::Handle(const SDL_Event& event, Engine::App& app) {
    using Engine::PointerPhase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // SDL also sends touches as mouse events under SDL_TOUCH_MOUSEID; taking those would
            // report each touch twice. A press while already down, or a release while up, is
            // dropped too, so downs and ups alternate.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                down == _mouseDown) {
                return false;
            }
            _mouseDown = down;
            app.PushPointer(
                {0, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                 down ? PointerPhase::Down : PointerPhase::Up});
            return true;
        }
        case SDL_MOUSEMOTION:
            // The engine gets mouse moves only during a drag; hovering is not passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) {
                return false;
            }
            app.PushPointer(
                {0, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                 PointerPhase::Move});
            return true;
        case SDL_FINGERDOWN:
            app.PushPointer({FingerId(event.tfinger.fingerId, true),
                             FromNormalized(event.tfinger.x, event.tfinger.y), PointerPhase::Down});
            return true;
        case SDL_FINGERMOTION: {
            const int id = FingerId(event.tfinger.fingerId, false);
            if (id == 0) {
                return false;
            }
            app.PushPointer({id, FromNormalized(event.tfinger.x, event.tfinger.y), PointerPhase::Move});
            return true;
        }
        case SDL_FINGERUP: {
            const int id = FingerId(event.tfinger.fingerId, false);
            if (id == 0) {
                return false;
            }
            // Frees the id for the next finger; the local copy still labels this last event.
            _fingers.erase(event.tfinger.fingerId);
            app.PushPointer({id, FromNormalized(event.tfinger.x, event.tfinger.y), PointerPhase::Up});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat counts as handled but changes nothing, since the key is already down.
            if (event.key.repeat != 0) {
                return true;
            }
            const std::optional<Engine::Key> key = MapKey(event.key.keysym.sym);
            if (!key) {
                return false;
            }
            app.Keys().SetKey(*key, event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Platform::Sdl
