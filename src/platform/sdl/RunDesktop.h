#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/DesktopOptions.h"

namespace Engine {
class App;
}

namespace Platform::Sdl {

// Opens the desktop window and runs the app in it until it quits; returns the process exit code.
int RunDesktop(const DesktopOptions& options, Engine::App& app);

// A message box for a fault that stops the game before its window opens; returns once the player closed
// it (at once where there is no display to show it on).
void ShowStartupError(const std::string& title, const std::string& text);

// The user's data folder for the game (SDL_GetPrefPath), created if missing; empty when there is none.
std::filesystem::path DefaultDataDir();

}  // namespace Platform::Sdl
