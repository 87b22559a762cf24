/*
 * Thin entry points around SDL: running the app in a window, with exit code 1 when that window
 * cannot open, showing an error box and finding the data folder.
 */
#include "platform/sdl/RunDesktop.h"

#include <SDL.h>

#include "platform/sdl/SdlPlatform.h"

namespace Platform::Sdl {

int RunDesktop(const DesktopOptions& options, Engine::App& app) {
    SdlPlatform platform(app, options);
    if (!platform.Open()) {
        return 1;
    }
    return platform.Run();
}

void ShowStartupError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::filesystem::path DefaultDataDir() {
    char* path = SDL_GetPrefPath("Quillo", "QuilloFarm");
    if (path == nullptr) {
        return {};
    }
    std::filesystem::path result(path);
    // SDL allocated the string, so SDL must free it, after the copy above.
    SDL_free(path);
    return result;
}

}  // namespace Platform::Sdl
