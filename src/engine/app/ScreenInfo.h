#pragma once

#include <vector>

namespace Engine {

// A rectangle in screen pixels, origin at the bottom-left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The screen as the game sees it: size in pixels, density and the display cutouts.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    std::vector<PixelRect> cutouts;
    int nativeWidth = 1080;
    int nativeHeight = 1920;
};

}  // namespace Engine
