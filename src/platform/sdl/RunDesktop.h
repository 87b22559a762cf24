#pragma once

#include <filesystem>

#include "platform/sdl/DesktopOptions.h"

namespace Engine {
class App;
}

namespace Platform::Sdl {

// Opens the desktop window and runs the app in it until it quits; returns the process exit code.
int RunDesktop(const DesktopOptions& options, Engine::App& app);

// The user's data folder for the game (SDL_GetPrefPath), created if missing; empty when there is none.
std::filesystem::path DefaultDataDir();

}  // namespace Platform::Sdl
