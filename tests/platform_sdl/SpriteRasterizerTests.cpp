/*
 * Checks sprite painting in plain memory, without SDL surfaces or a renderer. Distance is the
 * base: it is negative inside a shape and positive outside, and Paint turns it into RGBA bytes
 * with soft edges, an outline and patterns. ComposePicture then scales a picture into a box on top
 * of such a buffer. The tests probe single pixels where the geometry leaves no doubt, and one
 * compares whole images with the alpha computed from Distance.
 */
#include "platform/sdl/SpriteRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Platform::Sdl {
namespace {

TEST(SpriteRasterizerTests, EachShapeContainsItsCentreAndCutsTheRightCorners) {
    // Points on a 100x60 sprite, y from the top: centre, the top-left corner, the middle of the top edge
    // just inside, and the bottom-left corner just inside.
    const struct {
        SpriteShape shape;
        bool topLeft;
        bool topMiddle;
        bool bottomLeft;
    } cases[] = {
        {SpriteShape::Rect, true, true, true},      {SpriteShape::RoundRect, false, true, false},
        {SpriteShape::Circle, false, true, false},  {SpriteShape::Ellipse, false, true, false},
        {SpriteShape::Triangle, false, true, true}, {SpriteShape::Diamond, false, true, false},
    };
    // An ellipse filling the sprite shows how the points work. At (50, 2) the sum is (28/30)² or
    // 0.87, below 1 and so inside. At (2, 2) the term (48/50)² or 0.92 is added, giving 1.79,
    // which is outside.
    for (const auto& c : cases) {
        SpriteDescription d;
        d.shape = c.shape;
        const auto inside = [&](float x, float y) {
            return SpriteRasterizer::Distance(d, 100, 60, x, y) < 0;
        };
        const int shape = static_cast<int>(c.shape);
        EXPECT_TRUE(inside(50, 30)) << shape;
        EXPECT_EQ(inside(2, 2), c.topLeft) << shape;
        EXPECT_EQ(inside(50, 2), c.topMiddle) << shape;
        EXPECT_EQ(inside(2, 58), c.bottomLeft) << shape;
        EXPECT_FALSE(inside(-5, 30)) << shape;
    }
}

TEST(SpriteRasterizerTests, PaintFillsTheShapeKeepsCornersClearAndDrawsTheOutline) {
    SpriteDescription d;
    d.shape = SpriteShape::Circle;
    d.fill = {1.0f, 0.0f, 0.0f, 1.0f};
    d.outline = Engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    d.outlineWidth = 0.1f;
    std::vector<std::uint8_t> rgba;
    SpriteRasterizer::Paint(d, 40, 40, rgba);
    ASSERT_EQ(rgba.size(), 40u * 40u * 4u);
    // Four bytes a pixel, row by row: pixel (20, 20) starts at byte (20 * 40 + 20) * 4 = 3280.
    const auto pixel = [&](int x, int y) { return &rgba[static_cast<std::size_t>((y * 40 + x) * 4)]; };
    EXPECT_EQ(pixel(0, 0)[3], 0);
    EXPECT_EQ(pixel(20, 20)[3], 255);
    EXPECT_GT(pixel(20, 20)[0], 200);
    EXPECT_EQ(pixel(20, 20)[2], 0);
    // This pixel's centre lies about 1.5 pixels inside the top of the circle, within the outline
    // band, so blue must have replaced the red fill.
    EXPECT_GT(pixel(20, 1)[2], 200);
}

TEST(SpriteRasterizerTests, EveryPixelsAlphaIsItsCoverageOfTheShape) {
    // Paint skips the inside and outside runs of each row; they must come out as if every pixel were
    // evaluated.
    for (const SpriteShape shape : {SpriteShape::Rect, SpriteShape::RoundRect, SpriteShape::Circle,
                                    SpriteShape::Ellipse, SpriteShape::Triangle, SpriteShape::Diamond}) {
        // The sizes mix odd and even, wide, square and narrow, because the ends of the skipped
        // runs fall differently in each.
        for (const auto& [width, height] : {std::pair{37, 20}, std::pair{64, 64}, std::pair{9, 31}}) {
            SpriteDescription d;
            d.shape = shape;
            // An opaque outline keeps alpha a pure measure of coverage along the rim as well.
            d.outline = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
            std::vector<std::uint8_t> rgba;
            SpriteRasterizer::Paint(d, width, height, rgba);
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const float distance = SpriteRasterizer::Distance(
                        d, static_cast<float>(width), static_cast<float>(height), x + 0.5f, y + 0.5f);
                    // The edge is one pixel wide. A pixel centre exactly on it has distance 0 and
                    // coverage 0.5, while half a pixel further in gives 1 and half a pixel further
                    // out gives 0.
                    const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
                    const int alpha = rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)];
                    // A difference of one step is allowed, since the two sides may round
                    // differently.
                    wrong += std::abs(alpha - static_cast<int>(std::lround(coverage * 255.0f))) > 1 ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "shape " << static_cast<int>(shape) << " at " << width << "x" << height;
        }
    }
}

}  // namespace
}  // namespace Platform::Sdl

namespace Platform::Sdl {
namespace {

// Reads one channel byte from a buffer without row padding. The width must be the one the buffer
// was painted with: at width 40, pixel (20, 1) has its red at byte (40 + 20) * 4 = 240.
std::uint8_t At(const std::vector<std::uint8_t>& rgba, int width, int x, int y, int channel) {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                    4u +
                static_cast<std::size_t>(channel)];
}

TEST(SpriteRasterizerPatternTests, PatternsMarkTheBodyInTheSecondColour) {
    std::vector<std::uint8_t> rgba;
    SpriteDescription soil;
    soil.shape = SpriteShape::Rect;
    soil.fill = {0.6f, 0.4f, 0.2f, 1.0f};
    soil.fill2 = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    soil.pattern = SpritePattern::Furrows;
    SpriteRasterizer::Paint(soil, 40, 100, rgba);
    // Five furrows down the field: rows at a trough are dark, rows between them keep the soil's colour.
    int darkRows = 0;
    int lightRows = 0;
    for (int y = 0; y < 100; ++y) {
        const int red = At(rgba, 40, 20, y, 0);
        // The plain fill has red 0.6 * 255 = 153, so below 60 the row is mostly the black second
        // colour and above 120 it is nearly untouched. Rows in between are the soft slopes and
        // count as neither.
        darkRows += red < 60 ? 1 : 0;
        lightRows += red > 120 ? 1 : 0;
    }
    EXPECT_GT(darkRows, 5);
    EXPECT_GT(lightRows, 30);

    SpriteDescription shadow;
    shadow.shape = SpriteShape::Ellipse;
    shadow.fill = {0.0f, 0.0f, 0.0f, 1.0f};
    shadow.pattern = SpritePattern::Soft;
    // The same buffer is painted again at a new size, so the reads that follow must pass 60 as the
    // width.
    SpriteRasterizer::Paint(shadow, 60, 30, rgba);
    EXPECT_GT(At(rgba, 60, 30, 15, 3), 200);
    // The shadow fades out towards its rim.
    EXPECT_LT(At(rgba, 60, 3, 15, 3), At(rgba, 60, 8, 15, 3));
    EXPECT_LT(At(rgba, 60, 8, 15, 3), At(rgba, 60, 30, 15, 3));

    SpriteDescription nothing;
    nothing.shape = SpriteShape::None;
    // The buffer still holds the shadow, so this also shows that Paint leaves nothing of the
    // earlier image behind for a sprite without a shape.
    SpriteRasterizer::Paint(nothing, 8, 8, rgba);
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        ASSERT_EQ(rgba[i], 0);
    }
}

TEST(SpriteRasterizerPatternTests, APictureShrinksIntoItsBoxOverTheShape) {
    // A 20x10 picture, red on its left half and clear on its right, laid into a 4x2 box of an 8x4 sprite.
    std::vector<std::uint8_t> picture(20 * 10 * 4, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = &picture[static_cast<std::size_t>(y * 20 + x) * 4u];
            p[0] = 255;
            p[3] = 255;
        }
    }
    for (const bool mirror : {false, true}) {
        std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
        // The box starts at (2, 1) and covers columns 2 to 5 and rows 1 to 2. Each target pixel
        // takes in 5x5 picture pixels: column 2 covers picture columns 0 to 4, all red, and column
        // 5 covers 15 to 19, all clear. Mirroring swaps the two.
        SpriteRasterizer::ComposePicture(picture.data(), 20, 10, 20 * 4, mirror, 8, 4, 2.0f, 1.0f, 4.0f, 2.0f,
                                         rgba);
        const int red = mirror ? 5 : 2;
        const int clear = mirror ? 2 : 5;
        EXPECT_EQ(At(rgba, 8, red, 1, 3), 255) << mirror;
        EXPECT_EQ(At(rgba, 8, red, 1, 0), 255) << mirror;
        EXPECT_EQ(At(rgba, 8, clear, 1, 3), 0) << mirror;
        EXPECT_EQ(At(rgba, 8, 0, 0, 3), 0) << "outside the box";
    }
}

}  // namespace
}  // namespace Platform::Sdl
