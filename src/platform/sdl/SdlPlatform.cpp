/*
 * Brings up SDL, a window and a renderer for an Engine::App, then feeds it events and frames until
 * a quit is asked for. Open must succeed before Run, because the loop uses the sprite renderer and
 * input objects that Open creates near its end. Each pass of the loop drains the events, advances
 * the app, draws its scene, takes the screenshots that are due, presents and then sleeps to hold
 * the frame rate. Window and app events meet in _minimized and _focused: either can pause the app,
 * but only _minimized stops the drawing.
 */
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"

namespace Platform::Sdl {
namespace {

// SDL falls back to these drivers by itself when no display answers; asked for by name they are meant.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") {
        return true;
    }
    // With SDL_VIDEODRIVER=dummy and the dummy driver running this is true; with the variable
    // unset the same driver was SDL's own fallback, so it is false.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

// Longest step in seconds handed to the app: after a 2 s stall the game moves on by 0.1 s, not by
// 2.
constexpr double kMaxFrameDelta = 0.1;

}  // namespace

SdlPlatform::SdlPlatform(Engine::App& app, DesktopOptions options)
    : _app(app), _options(std::move(options)) {}

// Also undoes an Open that stopped halfway: the smart pointers may be empty, and the two flags
// tell which libraries were started.
SdlPlatform::~SdlPlatform() {
    // Only a pointer to the audio object about to die is taken out; a sink set by someone else
    // stays.
    if (_app.GetScene().GetAudioSink() == _audio.get()) {
        _app.GetScene().SetAudioSink(nullptr);
    }
    _app.SetHost(nullptr);
    _audio.reset();
    _input.reset();
    // The sprite renderer holds textures of the SDL renderer and uses SDL_ttf fonts, so it goes
    // before both; the window goes after the renderer that draws into it.
    _renderer.reset();
    _sdlRenderer.reset();
    _window.reset();
    if (_ttfStarted) {
        TTF_Quit();
    }
    if (_sdlStarted) {
        SDL_Quit();
    }
}

// A failing step returns at once and leaves the undoing to the destructor, so each started flag
// must be set right after its library starts.
bool SdlPlatform::Open() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Quillo Farm");
    // Touch arrives as fingers; mouse copies of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A texture takes its filter from this hint when it is created, so the hint must come first.
    // Sprite textures have snapped sizes and are stretched a little when drawn, which linear
    // filtering smooths.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Engine::Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    // Without a display SDL quietly falls back to drawing nowhere; a window nobody sees is no desktop game.
    if (!HasDisplay()) {
        const std::string message = std::string("quillo-farm: no display found (SDL video driver \"") +
                                    SDL_GetCurrentVideoDriver() +
                                    "\"); run with --headless to play without a window";
        Engine::Log::Error(message);
        return false;
    }
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("SDL_ttf: cannot start: ") + TTF_GetError());
        return false;
    }
    _ttfStarted = true;

    _window.reset(SDL_CreateWindow("Quillo Farm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.windowWidth, _options.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
    if (!_window) {
        Engine::Log::Error(std::string("SDL: cannot open the window: ") + SDL_GetError());
        return false;
    }
    _sdlRenderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!_sdlRenderer) {
        _sdlRenderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_sdlRenderer) {
        Engine::Log::Error(std::string("SDL: cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_sdlRenderer.get(), &info);
    Engine::Log::Info(std::string("SDL renderer: ") + (info.name != nullptr ? info.name : "?") +
                      ", video driver: " + SDL_GetCurrentVideoDriver());

    SpriteLibrary sprites;
    if (!_options.spritesFile.empty()) {
        sprites.Load(_options.spritesFile);
    }
    _renderer = std::make_unique<SdlRenderer>(_sdlRenderer.get(), std::move(sprites));
    _input = std::make_unique<SdlInput>(_window.get(), _sdlRenderer.get());
    _audio = std::make_unique<SdlAudio>();
    if (_audio->HasDevice()) {
        Engine::Log::Info("Audio driver: " + _audio->DriverName());
    }
    _app.GetScene().SetAudioSink(_audio.get());
    _app.SetHost(this);

    float dpi = 0.0f;
    // SDL returns 0 for success. A failed or zero reading leaves the app's own dpi value as it
    // was.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.get()), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f) {
        _app.Screen().dpi = dpi;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode) == 0) {
        _app.Screen().nativeWidth = mode.w;
        _app.Screen().nativeHeight = mode.h;
    }
    FillDeviceFacts(info.name != nullptr ? info.name : "");
    RefreshScreenSize();
    return true;
}

double SdlPlatform::SecondsSince(Uint64 counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlPlatform::Run() {
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    double nextFrameAt = 0.0;
    bool presented = false;
    bool screenshotPending = !_options.screenshot.empty();
    std::size_t nextExtraShot = 0;
    int exitCode = 0;
    // Drawing figures for the log at the end: frames drawn, process CPU time, textures made (a steady
    // frame makes none, since every sprite and string texture is cached).
    const std::clock_t cpuStart = std::clock();
    std::uint64_t framesDrawn = 0;
    // Pairs of elapsed seconds and textures made by then, taken at least a second apart. Only the
    // newest six stay, so in a long steady run the front is about five seconds old and the log can
    // tell recent textures from those made at the start.
    std::deque<std::pair<double, std::uint64_t>> texturesBySecond;

    while (!_quitRequested) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            HandleEvent(event);
        }
        if (_quitRequested) {
            break;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // A paused app gets no frames, as on a phone in the background.
        if (!_app.IsPaused()) {
            _app.Frame(std::min(delta, kMaxFrameDelta));
        }
        // RequestQuit can set the flag from inside Frame; leaving here skips the drawing and the
        // wait.
        if (_quitRequested) {
            break;
        }

        const double elapsed = SecondsSince(start);
        // Scripted frames follow the app's own clock, as scripted taps do: on a slow machine a long frame
        // counts at most kMaxFrameDelta there, so a shot still shows what the taps before it did.
        const double scriptTime = _app.RealTimeSinceLaunch();
        if (!_minimized) {
            // Asked for before each drawn frame, so a change of language reaches the very next
            // one.
            if (_options.language) {
                _renderer->SetLanguage(_options.language());
            }
            _renderer->Draw(_app.GetScene());
            ++framesDrawn;
            if (texturesBySecond.empty() || elapsed >= texturesBySecond.back().first + 1.0) {
                texturesBySecond.emplace_back(elapsed, _renderer->TexturesMade());
                if (texturesBySecond.size() > 6) {
                    texturesBySecond.pop_front();
                }
            }
            // Several shots can fall due in one frame and then show the same picture. The list
            // must be in order of time, because an entry waits for those before it.
            while (nextExtraShot < _options.extraScreenshots.size() &&
                   scriptTime >= _options.extraScreenshots[nextExtraShot].first) {
                if (!Screenshot(_options.extraScreenshots[nextExtraShot].second)) {
                    exitCode = 1;
                }
                ++nextExtraShot;
            }
            // The main shot comes after the extra ones because it ends the run: extras due in the
            // same frame are still written. A failed shot quits as well, with exit code 1.
            if (screenshotPending && scriptTime >= _options.screenshotAfter) {
                screenshotPending = false;
                if (!Screenshot(_options.screenshot)) {
                    exitCode = 1;
                }
                _app.Quit();
            }
            SDL_RenderPresent(_sdlRenderer.get());
            if (!presented) {
                presented = true;
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - _options.launchTime);
                Engine::Log::Info("First frame in " + std::to_string(ms.count()) + " ms");
            }
        }
        // This limit counts wall-clock seconds, unlike the shots above, and also applies while
        // paused or minimized.
        if (_options.seconds && elapsed >= *_options.seconds) {
            _app.Quit();
        }

        const int fps = _app.TargetFrameRate() > 0 ? _app.TargetFrameRate() : 60;
        const double period = 1.0 / static_cast<double>(fps);
        nextFrameAt += period;
        const double after = SecondsSince(start);
        // At 60 fps the period is 16.7 ms: a loop 10 ms late makes it up with shorter waits, one
        // 40 ms late moves the schedule to now.
        if (nextFrameAt < after - period) {
            // Fell behind (a slow frame, a stall): start counting again instead of racing to catch up.
            nextFrameAt = after;
        }
        const double wait = nextFrameAt - after;
        if (wait > 0.001) {
            const auto ms = static_cast<Uint32>(wait * 1000.0);
            if (_app.IsPaused() || _minimized) {
                // While idle the wait is at least 50 ms but ends early when an event comes. The
                // null pointer leaves that event in the queue for SDL_PollEvent above.
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<Uint32>(ms, 50)));
            } else {
                SDL_Delay(ms);
            }
        }
    }
    _app.Quit();
    if (framesDrawn > 0) {
        const double cpuMs = static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
        const std::uint64_t made = _renderer->TexturesMade();
        const std::uint64_t recent = texturesBySecond.empty() ? made : made - texturesBySecond.front().second;
        const double span =
            texturesBySecond.empty() ? 0.0 : SecondsSince(start) - texturesBySecond.front().first;
        char line[200];
        std::snprintf(
            line, sizeof line,
            "Drawing: %llu frames, %.2f ms of CPU per frame, %llu textures made, %llu in the last %.1f s",
            static_cast<unsigned long long>(framesDrawn), cpuMs / static_cast<double>(framesDrawn),
            static_cast<unsigned long long>(made), static_cast<unsigned long long>(recent), span);
        Engine::Log::Info(line);
    }
    return exitCode;
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    // Input has the first look, and an event it takes goes no further.
    if (_input->Handle(event, _app)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            _app.Quit();
            _quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _minimized = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _minimized = false;
            UpdatePause();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures may have lost their contents; dropping them makes the next Draw build
            // again each one it needs.
            _renderer->ClearTextures();
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _app.Quit();
            _quitRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimized = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimized = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            UpdatePause();
            break;
        default:
            break;
    }
}

// Minimizing can bring a focus loss too, so the app is told only when the joint state changes. A
// window restored without focus stays paused, though it is drawn again.
void SdlPlatform::UpdatePause() {
    const bool paused = _minimized || !_focused;
    if (paused != _app.IsPaused()) {
        _app.Pause(paused);
    }
}

void SdlPlatform::FillDeviceFacts(const std::string& rendererName) {
    Engine::DeviceInfo& device = _app.Device();
    device.processorCount = SDL_GetCPUCount();
    device.systemMemoryMb = SDL_GetSystemRAM();
    // An empty name keeps the values the device record already has.
    if (!rendererName.empty()) {
        device.graphicsDeviceName = rendererName;
        device.graphicsDeviceType = rendererName;
    }
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
        case SDL_POWERSTATE_ON_BATTERY:
            device.batteryStatus = "Discharging";
            break;
        case SDL_POWERSTATE_CHARGING:
            device.batteryStatus = "Charging";
            break;
        case SDL_POWERSTATE_CHARGED:
            device.batteryStatus = "Full";
            break;
        case SDL_POWERSTATE_NO_BATTERY:
            device.batteryStatus = "NotCharging";
            break;
        default:
            device.batteryStatus = "Unknown";
            break;
    }
    // SDL gives -1 when the charge is unknown, and that is passed on as -1; 73 percent becomes
    // 0.73.
    device.batteryLevel = percent >= 0 ? static_cast<float>(percent) / 100.0f : -1.0f;
}

// Uses the renderer's output in pixels, which need not equal the window size. A failed or empty
// reading keeps the last size.
void SdlPlatform::RefreshScreenSize() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_sdlRenderer.get(), &width, &height) == 0 && width > 0 && height > 0) {
        _app.SetScreenSize(width, height);
    }
}

bool SdlPlatform::Screenshot(const std::filesystem::path& file) {
    return _renderer->Screenshot(file);
}

void SdlPlatform::OpenUrl(std::string_view url) {
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string owned(url);
    Engine::Log::Info("Opening " + owned);
    if (SDL_OpenURL(owned.c_str()) != 0) {
        Engine::Log::Warning("Cannot open " + owned + ": " + SDL_GetError());
    }
}

// Sizes that are not positive are ignored. The screen size is refreshed right away, without
// waiting for the resize event.
void SdlPlatform::SetWindowedResolution(int width, int height) {
    if (_window && width > 0 && height > 0) {
        SDL_SetWindowSize(_window.get(), width, height);
        RefreshScreenSize();
    }
}

}  // namespace Platform::Sdl
