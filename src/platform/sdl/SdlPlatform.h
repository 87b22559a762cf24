#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/AppHost.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace Engine {
class App;
}

namespace Platform::Sdl {

// The desktop back end: owns SDL, the window and its renderer, and runs the app's frame loop in them.
class SdlPlatform : public Engine::AppHost {
public:
    SdlPlatform(Engine::App& app, DesktopOptions options);
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // False (with the reason logged) when SDL, the window or the renderer cannot start.
    bool Open();
    // Runs until the app quits or the window closes; returns the exit code.
    int Run();
    // Writes what was last drawn; call between drawing and presenting.
    bool Screenshot(const std::filesystem::path& file);

    void OpenUrl(std::string_view url) override;
    void SetWindowedResolution(int width, int height) override;
    void RequestQuit() override { _quitRequested = true; }

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void UpdatePause();
    void RefreshScreenSize();
    // What SDL knows of the machine; the rest stays at the fixed desktop values (never the machine's name).
    void FillDeviceFacts(const std::string& rendererName);
    double SecondsSince(Uint64 counter) const;

    Engine::App& _app;
    DesktopOptions _options;
    bool _sdlStarted = false;
    bool _ttfStarted = false;
    WindowPtr _window;
    RendererPtr _sdlRenderer;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<SdlAudio> _audio;
    bool _quitRequested = false;
    bool _minimized = false;
    bool _focused = true;
};

}  // namespace Platform::Sdl
