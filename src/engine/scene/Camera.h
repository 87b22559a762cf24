#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace Engine {

// An orthographic camera at its node's world position, looking down +z without rotation.
// Screen points are pixels from the bottom-left of the viewport; their z is the distance from the camera
// (world z minus camera z). Viewport points run 0..1 over the same area.
class Camera : public Component {
public:
    // Half the view height in world units.
    float orthographicSize = 5.0f;
    std::uint32_t cullingMask = LayerMask::kEverything;
    // Cameras draw in ascending depth.
    float depth = 0.0f;
    Color backgroundColor = Color::Black();

    // Set by the back end whenever the window or screen changes; a portrait phone until then.
    void SetViewport(int pixelWidth, int pixelHeight);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }
    float HalfWidth() const { return orthographicSize * Aspect(); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world rectangle the camera sees.
    Rect WorldViewRect() const;

private:
    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
};

}  // namespace Engine
