/*
 * Computes sprite images on the CPU as rows of RGBA bytes, top row first, with colour not
 * multiplied by alpha. Paint sizes the buffer and fills it from Distance, a signed measure in
 * pixels that is negative inside the shape, blending body, outline and transparency. For a pattern
 * it then calls ApplyPattern, which asks PatternMix how much of the second colour each pixel takes
 * or, for a soft sprite, fades the alpha. ComposePicture lays a scaled image over a buffer that
 * must already have the given size. The caller's buffer is the only thing carried from one step to
 * the next.
 */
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

// hx and hy are half extents. The box is shrunk by radius and the result grown by it again, which
// rounds the corners. The first term measures points outside, the second those inside: with hx =
// hy = 10 and no radius, (13, 14) gives 5 and (7, 0) gives -3.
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
    // The gradient vanishes at the centre, where the division would fail; the shorter radius is
    // the true depth there.
    return g > 1e-6f ? f / g : -std::min(rx, ry);
}

// A convex polygon given counter-clockwise: the largest distance to an edge's line.
float ConvexDistance(float px, float py, const Point* points, int count) {
    // Starts far below any real distance so that the first edge replaces it. The maximum is
    // negative only for a point inside every edge.
    float d = -1e30f;
    for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        // The modulo joins the last point back to the first.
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

// floor rather than truncation, so negative values wrap too: -0.25 gives 0.75.
float Fraction(float v) {
    return v - std::floor(v);
}

// A band of the given duty cycle along a repeating coordinate, with a one-pixel soft edge.
float Band(float coordinate, float period, float duty) {
    const float phase = Fraction(coordinate / period) * period;
    const float on = duty * period;
    // With a period of 10 and a duty of 0.55 the band is 0.5 at phase 0, full from 0.5 to 5, 0.5
    // again at 5.5 and gone from 6 on.
    return Clamp01(std::min(phase + 0.5f, on + 0.5f - phase));
}

}  // namespace

// Returns the share of the second colour, from 0 to 1, at a point in pixels from the top-left
// corner with y down.
float SpriteRasterizer::PatternMix(const SpriteDescription& description, float width, float height, float x,
                                   float y) {
    const float shortSide = std::max(std::min(width, height), 1.0f);
    switch (description.pattern) {
        case SpritePattern::Plain:
        case SpritePattern::Soft:
            // Soft changes alpha instead of colour, which ApplyPattern does itself.
            return 0.0f;
        case SpritePattern::Gradient:
            return Clamp01(y / std::max(height, 1.0f));
        case SpritePattern::Furrows: {
            // Ridged rows with a dark trough, five to a field at any size.
            const float rows = 5.0f;
            // The cosine peaks at the top edge and at every fifth of the height. Cubing narrows
            // the peaks: halfway between crest and trough wave is 0.5 and the mix only about 0.09.
            const float wave = 0.5f + 0.5f * std::cos(y / std::max(height, 1.0f) * rows * 6.2831853f);
            return 0.75f * wave * wave * wave;
        }
        case SpritePattern::Stripes: {
            // Thin dark seams across the sprite, as planks of a crate or slats of a shutter.
            const float period = std::max(5.0f, height / 4.0f);
            // The half-period shift keeps seams off the top edge: at height 64 the period is 16
            // and seams begin at y = 8, 24, 40 and 56. The duty makes each at least about 1.2
            // pixels thick so that none disappears.
            return 0.85f * Band(y + period * 0.5f, period, std::max(0.12f, 1.2f / period));
        }
        case SpritePattern::Road: {
            // A dashed centre line along the longer side.
            const bool across = width >= height;
            const float along = across ? x : y;
            const float offset = std::fabs((across ? y - height * 0.5f : x - width * 0.5f));
            const float lineHalf = std::max(0.75f, shortSide * 0.04f);
            const float line = Clamp01(lineHalf + 0.5f - offset);
            // The dash length follows the shorter side: a 200 by 100 road repeats every 90 pixels
            // with 49.5 of them painted.
            return line * Band(along, std::max(8.0f, shortSide * 0.9f), 0.55f);
        }
    }
    return 0.0f;
}

float SpriteRasterizer::Distance(const SpriteDescription& description, float width, float height, float x,
                                 float y) {
    // Centred, y up, with a half-pixel margin so edges are not cut by the texture border.
    const float hx = width * 0.5f - 0.5f;
    const float hy = height * 0.5f - 0.5f;
    const float px = x - width * 0.5f;
    // Flipping y makes the triangle point up and gives the polygons below the counter-clockwise
    // order that ConvexDistance needs.
    const float py = height * 0.5f - y;
    const float shortSide = std::min(hx, hy) * 2.0f;
    switch (description.shape) {
        case SpriteShape::None:
            // Far outside everywhere, so Paint leaves the whole buffer transparent.
            return 1e6f;
        case SpriteShape::Rect:
            return BoxDistance(px, py, hx, hy, 0.0f);
        case SpriteShape::RoundRect: {
            // A radius above half the shorter side would turn the inner box of BoxDistance inside
            // out.
            const float radius = std::clamp(description.radius * shortSide, 0.0f, std::min(hx, hy));
            return BoxDistance(px, py, hx, hy, radius);
        }
        case SpriteShape::Circle:
        case SpriteShape::Ellipse:
            // Both radii come from the box, so a circle in a box that is not square comes out as
            // an ellipse.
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
    // The buffer is made for the clamped size, so a request for 0 by 0 still yields one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // At least one pixel, so the outline survives on small sprites: 0.06 of 100 is 6 pixels, while
    // 0.06 of 10 is raised from 0.6 to 1.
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
        // Runs from about +0.11 at the top row to -0.11 at the bottom: positive values move the
        // fill towards white, negative ones scale it down.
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
        // Bisects for the first column from "from" on whose distance is at most limit, and returns
        // half if there is none. It relies on the distance not rising along the row, so a new
        // shape must keep that property.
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
        // At a distance of 0.5 or more the coverage computed below is zero, so columns before this
        // one need no evaluation.
        const int visibleFrom = firstWhere(0, 0.5f);
        // From here on both coverage and inner come out as 1, so the plain body colour equals what
        // the per-pixel formula would give. Starting at visibleFrom keeps the three runs in order.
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
            // Coverage falls from 1 to 0 over the one pixel centred on the edge, which smooths it.
            const float shape = Clamp01(0.5f - d);
            // The same ramp moved inwards by the outline's thickness: with 3 pixels, a distance of
            // -2 gives pure outline, -3 an even blend and -4 pure body.
            const float inner = description.outline ? Clamp01(0.5f - (d + outlinePixels)) : 1.0f;
            put(col, {ToByte(edge.r + (body.r - edge.r) * inner), ToByte(edge.g + (body.g - edge.g) * inner),
                      ToByte(edge.b + (body.b - edge.b) * inner),
                      ToByte((edge.a + (body.a - edge.a) * inner) * shape)});
        }
        for (int col = solidFrom; col < half; ++col) {
            put(col, solid);
        }
        // With an odd width the middle column belongs to the left half and is not copied: for 5
        // columns half is 3, and columns 0 and 1 go to 4 and 3.
        for (int col = 0; col < width - half; ++col) {
            std::copy_n(line + static_cast<std::size_t>(col) * 4u, 4,
                        line + static_cast<std::size_t>(width - 1 - col) * 4u);
        }
    }
    // Has to come after the mirroring, because a pattern such as the road's dashes need not be
    // symmetric.
    if (description.pattern != SpritePattern::Plain) {
        ApplyPattern(description, width, height, outlinePixels, rgba);
    }
}

void SpriteRasterizer::ApplyPattern(const SpriteDescription& description, int width, int height,
                                    float outlinePixels, std::vector<std::uint8_t>& rgba) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Without fill2 the pattern uses the fill at 70% brightness and full strength.
    const Engine::Color second = description.fill2.value_or(
        Engine::Color{description.fill.r * 0.7f, description.fill.g * 0.7f, description.fill.b * 0.7f, 1.0f});
    const float fadeDepth = std::max(1.0f, std::min(w, h) * 0.45f);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(col)) *
                                     4u];
            // Skipping transparent pixels saves the distance work and leaves their stored colour
            // as Paint set it.
            if (px[3] == 0) {
                continue;
            }
            const float x = static_cast<float>(col) + 0.5f;
            const float y = static_cast<float>(row) + 0.5f;
            const float d = Distance(description, w, h, x, y);
            if (description.pattern == SpritePattern::Soft) {
                // Alpha grows from zero at the edge to its full value at fadeDepth: in a 100-pixel
                // square that is 45, so a distance of -22.5 keeps half.
                px[3] = ToByte(static_cast<float>(px[3]) / 255.0f * Clamp01(-d / fadeDepth));
                continue;
            }
            // Only the body takes the pattern; the outline stays a clean rim.
            const float body = Clamp01(-(d + outlinePixels) + 0.5f);
            // The second colour's alpha acts as the pattern's strength; the pixel's own alpha is
            // not changed by it.
            const float mix = PatternMix(description, w, h, x, y) * body * second.a;
            if (mix <= 0.0f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const float base = static_cast<float>(px[c]) / 255.0f;
                const float target = c == 0 ? second.r : c == 1 ? second.g : second.b;
                px[c] = ToByte(base + (target - base) * mix);
            }
        }
    }
}

}  // namespace Platform::Sdl

namespace Platform::Sdl {

// The picture has four bytes per pixel with alpha last, and its rows are pitch bytes apart. x, y,
// w and h give the target box in buffer pixels; it may be fractional or reach past the buffer,
// where it is clipped. A null picture or an empty box leaves rgba untouched.
void SpriteRasterizer::ComposePicture(const std::uint8_t* picture, int pictureWidth, int pictureHeight,
                                      int pitch, bool mirror, int width, int height, float x, float y,
                                      float w, float h, std::vector<std::uint8_t>& rgba) {
    if (picture == nullptr || pictureWidth <= 0 || pictureHeight <= 0 || w <= 0.0f || h <= 0.0f) {
        return;
    }
    // Source pixels per target pixel: a picture 128 wide in a box of 32 gives 4.
    const float stepX = static_cast<float>(pictureWidth) / w;
    const float stepY = static_cast<float>(pictureHeight) / h;
    // Rounding outwards includes pixels the box covers only partly, and the limits keep the writes
    // below inside the buffer.
    const int fromCol = std::max(0, static_cast<int>(std::floor(x)));
    const int toCol = std::min(width, static_cast<int>(std::ceil(x + w)));
    const int fromRow = std::max(0, static_cast<int>(std::floor(y)));
    const int toRow = std::min(height, static_cast<int>(std::ceil(y + h)));
    for (int row = fromRow; row < toRow; ++row) {
        // The stretch of source rows under this target row, cut to the picture. With y = 2.5 and a
        // step of 4, row 2 maps to -2..2 and is cut to 0..2.
        const float sy0 = std::max(0.0f, (static_cast<float>(row) - y) * stepY);
        const float sy1 =
            std::min(static_cast<float>(pictureHeight), (static_cast<float>(row) + 1.0f - y) * stepY);
        for (int col = fromCol; col < toCol; ++col) {
            const float sx0 = std::max(0.0f, (static_cast<float>(col) - x) * stepX);
            const float sx1 =
                std::min(static_cast<float>(pictureWidth), (static_cast<float>(col) + 1.0f - x) * stepX);
            if (sx1 <= sx0 || sy1 <= sy0) {
                continue;
            }
            // Box filter over the covered source pixels, weighting partial ones, in premultiplied alpha.
            float sum[4] = {0, 0, 0, 0};
            float area = 0.0f;
            for (int sy = static_cast<int>(sy0); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                const float wy =
                    std::min(sy1, static_cast<float>(sy) + 1.0f) - std::max(sy0, static_cast<float>(sy));
                // Steps by pitch and not by the width, since rows may end in padding.
                const std::uint8_t* line = picture + static_cast<std::ptrdiff_t>(sy) * pitch;
                for (int sx = static_cast<int>(sx0); sx < static_cast<int>(std::ceil(sx1)); ++sx) {
                    const float wx =
                        std::min(sx1, static_cast<float>(sx) + 1.0f) - std::max(sx0, static_cast<float>(sx));
                    const float weight = wx * wy;
                    // Only the column read is mirrored; weights and target box stay as they are.
                    const int from = mirror ? pictureWidth - 1 - sx : sx;
                    const std::uint8_t* px = line + static_cast<std::ptrdiff_t>(from) * 4;
                    // Weighting colour by alpha keeps the hidden colour of transparent source
                    // pixels out of the average.
                    const float a = static_cast<float>(px[3]) / 255.0f * weight;
                    sum[0] += static_cast<float>(px[0]) / 255.0f * a;
                    sum[1] += static_cast<float>(px[1]) / 255.0f * a;
                    sum[2] += static_cast<float>(px[2]) / 255.0f * a;
                    sum[3] += a;
                    area += weight;
                }
            }
            // The pixel's own coverage of the box (its edge pixels are partly outside).
            const float cover = (sx1 - sx0) / stepX * (sy1 - sy0) / stepY;
            // Average alpha times coverage: the row cut to 0..2 at a step of 4 covers half a
            // pixel, so an opaque picture gives 0.5 there.
            const float srcA = area > 0.0f ? sum[3] / area * Clamp01(cover) : 0.0f;
            if (srcA <= 0.0f) {
                continue;
            }
            std::uint8_t* dst = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(col)) *
                                      4u];
            const float dstA = static_cast<float>(dst[3]) / 255.0f;
            const float outA = srcA + dstA * (1.0f - srcA);
            for (int c = 0; c < 3; ++c) {
                // Undoes the alpha weighting to get the plain average colour back.
                const float srcC = sum[3] > 0.0f ? sum[c] / sum[3] : 0.0f;
                const float dstC = static_cast<float>(dst[c]) / 255.0f;
                // Source-over blending for colours not multiplied by alpha. outA cannot be zero,
                // because pixels with no source alpha were skipped above. White at 0.5 over opaque
                // black gives 0.5, stored as 128.
                dst[c] = ToByte((srcC * srcA + dstC * dstA * (1.0f - srcA)) / outA);
            }
            dst[3] = ToByte(outA);
        }
    }
}

}  // namespace Platform::Sdl
