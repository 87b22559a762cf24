/*
 * Converts points between pixels, the 0 to 1 viewport and the world. The viewport is the middle
 * step: the screen-to-world conversions in both directions are chained through it, so the
 * projection is written only once each way.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Node.h"

namespace Engine {

void Camera::SetViewport(int pixelWidth, int pixelHeight) {
    // At least one pixel each way keeps Aspect and ScreenToViewportPoint from dividing by zero.
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = GetNode().Position();
    // Maps 0..1 to -1..1 and scales by the half extents. At size 5 and 1080 by 1920 the half width
    // is 2.8125, so viewport x 1 lies 2.8125 right of the camera.
    return {eye.x + (viewport.x * 2.0f - 1.0f) * HalfWidth(),
            eye.y + (viewport.y * 2.0f - 1.0f) * orthographicSize, eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = GetNode().Position();
    return {((world.x - eye.x) / HalfWidth() + 1.0f) * 0.5f,
            ((world.y - eye.y) / orthographicSize + 1.0f) * 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight),
            viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Rect Camera::WorldViewRect() const {
    const Vector2 eye = GetNode().Position().XY();
    const Vector2 half{HalfWidth(), orthographicSize};
    return {eye - half, eye + half};
}

}  // namespace Engine
