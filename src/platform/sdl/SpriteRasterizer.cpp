#include "platform/sdl/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform::Sdl {
namespace {

struct Point {
    float x;
    float y;
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float BoxDistance(float px, float py, float hx, float hy, float radius) {
    const float qx = std::fabs(px) - hx + radius;
    const float qy = std::fabs(py) - hy + radius;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance scaled by the gradient of the implicit form: exact enough at the edge, where it matters.
float EllipseDistance(float px, float py, float rx, float ry) {
    const float f = (px * px) / (rx * rx) + (py * py) / (ry * ry) - 1.0f;
    const float gx = 2.0f * px / (rx * rx);
    const float gy = 2.0f * py / (ry * ry);
    const float g = Length(gx, gy);
    return g > 1e-6f ? f / g : -std::min(rx, ry);
}

// A convex polygon given counter-clockwise: the largest distance to an edge's line.
float ConvexDistance(float px, float py, const Point* points, int count) {
    float d = -1e30f;
    for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % count];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float len = Length(ex, ey);
        // Outward normal of a counter-clockwise edge in y-up space.
        const float nx = ey / len;
        const float ny = -ex / len;
        d = std::max(d, (px - a.x) * nx + (py - a.y) * ny);
    }
    return d;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

float SpriteRasterizer::Distance(const SpriteDescription& description, float width, float height, float x,
                                 float y) {
    // Centred, y up, with a half-pixel margin so edges are not cut by the texture border.
    const float hx = width * 0.5f - 0.5f;
    const float hy = height * 0.5f - 0.5f;
    const float px = x - width * 0.5f;
    const float py = height * 0.5f - y;
    const float shortSide = std::min(hx, hy) * 2.0f;
    switch (description.shape) {
        case SpriteShape::Rect:
            return BoxDistance(px, py, hx, hy, 0.0f);
        case SpriteShape::RoundRect: {
            const float radius = std::clamp(description.radius * shortSide, 0.0f, std::min(hx, hy));
            return BoxDistance(px, py, hx, hy, radius);
        }
        case SpriteShape::Circle:
        case SpriteShape::Ellipse:
            return EllipseDistance(px, py, hx, hy);
        case SpriteShape::Triangle: {
            const Point points[3] = {{-hx, -hy}, {hx, -hy}, {0.0f, hy}};
            return ConvexDistance(px, py, points, 3);
        }
        case SpriteShape::Diamond: {
            const Point points[4] = {{0.0f, -hy}, {hx, 0.0f}, {0.0f, hy}, {-hx, 0.0f}};
            return ConvexDistance(px, py, points, 4);
        }
    }
    return 0.0f;
}

void SpriteRasterizer::Paint(const SpriteDescription& description, int width, int height,
                             std::vector<std::uint8_t>& rgba) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float outlinePixels =
        description.outline ? std::max(1.0f, description.outlineWidth * std::min(w, h)) : 0.0f;
    const Engine::Color fill = description.fill;
    const Engine::Color edge = description.outline.value_or(fill);
    // Every shape is convex and mirror-symmetric about the vertical axis, so along the left half of a row
    // the distance only falls: the fully outside and fully inside runs are found by bisection and only
    // the edge between them is evaluated per pixel. The right half is the mirror image.
    const int half = (width + 1) / 2;
    for (int row = 0; row < height; ++row) {
        // A gentle top-lit gradient keeps flat shapes from looking like placeholders.
        const float t = 1.0f - (static_cast<float>(row) + 0.5f) / h;
        const float lift = (t - 0.5f) * 0.22f;
        Engine::Color body = fill;
        if (lift > 0.0f) {
            body = {fill.r + (1.0f - fill.r) * lift, fill.g + (1.0f - fill.g) * lift,
                    fill.b + (1.0f - fill.b) * lift, fill.a};
        } else {
            body = {fill.r * (1.0f + lift), fill.g * (1.0f + lift), fill.b * (1.0f + lift), fill.a};
        }
        const float y = static_cast<float>(row) + 0.5f;
        const auto distanceAt = [&](int col) {
            return Distance(description, w, h, static_cast<float>(col) + 0.5f, y);
        };
        const auto firstWhere = [&](int from, float limit) {
            int lo = from;
            int hi = half;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (distanceAt(mid) <= limit) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            return lo;
        };
        const int visibleFrom = firstWhere(0, 0.5f);
        const int solidFrom = firstWhere(visibleFrom, -(outlinePixels + 0.5f));
        std::uint8_t* line = &rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4u];
        const auto put = [&](int col, const std::array<std::uint8_t, 4>& px) {
            std::copy(px.begin(), px.end(), line + static_cast<std::size_t>(col) * 4u);
        };
        // Colour is kept where alpha is zero so that filtering at the edge does not darken it.
        const std::array<std::uint8_t, 4> clear{ToByte(edge.r), ToByte(edge.g), ToByte(edge.b), 0};
        const std::array<std::uint8_t, 4> solid{ToByte(body.r), ToByte(body.g), ToByte(body.b),
                                                ToByte(body.a)};
        for (int col = 0; col < visibleFrom; ++col) {
            put(col, clear);
        }
        for (int col = visibleFrom; col < solidFrom; ++col) {
            const float d = distanceAt(col);
            const float shape = Clamp01(0.5f - d);
            const float inner = description.outline ? Clamp01(0.5f - (d + outlinePixels)) : 1.0f;
            put(col, {ToByte(edge.r + (body.r - edge.r) * inner), ToByte(edge.g + (body.g - edge.g) * inner),
                      ToByte(edge.b + (body.b - edge.b) * inner),
                      ToByte((edge.a + (body.a - edge.a) * inner) * shape)});
        }
        for (int col = solidFrom; col < half; ++col) {
            put(col, solid);
        }
        for (int col = 0; col < width - half; ++col) {
            std::copy_n(line + static_cast<std::size_t>(col) * 4u, 4,
                        line + static_cast<std::size_t>(width - 1 - col) * 4u);
        }
    }
}

}  // namespace Platform::Sdl
