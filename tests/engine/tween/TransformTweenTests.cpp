#include "engine/tween/TransformTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/FakeAlpha.h"
#include "engine/tween/FakeTransform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using Testing::FakeAlpha;
using Testing::FakeTransform;

struct KindCase {
    std::string name;
    std::function<TweenHandle(TweenManager&, FakeTransform&)> make;
    std::function<Vector3(const FakeTransform&)> read;
    Vector3 half;
    Vector3 end;
};

// The node starts at local (1, 2, 3) under a parent offset of (100, 0, 0), scale 1, rotation (10, 20, 30).
TEST(TransformTween, EachKindAnimatesItsOwnValues) {
    auto local = [](const FakeTransform& n) { return n.local; };
    auto world = [](const FakeTransform& n) { return n.Position(); };
    auto scale = [](const FakeTransform& n) { return n.scale; };
    auto euler = [](const FakeTransform& n) { return n.euler; };
    const KindCase cases[] = {
        {"MoveLocal",
         [](auto& m, auto& n) {
             return m.MoveLocal(n, {5, 6, 7}, 1);
         },
         local,
         {3, 4, 5},
         {5, 6, 7}},
        {"MoveLocalX", [](auto& m, auto& n) { return m.MoveLocalX(n, 5, 1); }, local, {3, 2, 3}, {5, 2, 3}},
        {"MoveLocalY", [](auto& m, auto& n) { return m.MoveLocalY(n, 6, 1); }, local, {1, 4, 3}, {1, 6, 3}},
        {"MoveLocalZ", [](auto& m, auto& n) { return m.MoveLocalZ(n, 7, 1); }, local, {1, 2, 5}, {1, 2, 7}},
        {"Move",
         [](auto& m, auto& n) {
             return m.Move(n, {0, 0, 0}, 1);
         },
         world,
         {50.5f, 1, 1.5f},
         {0, 0, 0}},
        {"MoveX", [](auto& m, auto& n) { return m.MoveX(n, 0, 1); }, world, {50.5f, 2, 3}, {0, 2, 3}},
        {"MoveY", [](auto& m, auto& n) { return m.MoveY(n, 0, 1); }, world, {101, 1, 3}, {101, 0, 3}},
        {"Scale",
         [](auto& m, auto& n) {
             return m.Scale(n, {3, 5, 1}, 1);
         },
         scale,
         {2, 3, 1},
         {3, 5, 1}},
        {"ScaleUniform",
         [](auto& m, auto& n) { return m.Scale(n, 0.0f, 1); },
         scale,
         {.5f, .5f, .5f},
         {0, 0, 0}},
        // Plain per-component Euler interpolation: 30 -> 390 goes the long way round.
        {"RotateLocal",
         [](auto& m, auto& n) {
             return m.RotateLocal(n, {10, -20, 390}, 1);
         },
         euler,
         {10, 0, 210},
         {10, -20, 390}},
    };
    for (const KindCase& c : cases) {
        TweenManager tweens;
        FakeTransform node;
        node.local = {1, 2, 3};
        node.parentOffset = {100, 0, 0};
        node.euler = {10, 20, 30};
        c.make(tweens, node)->SetEase(Ease::Linear);
        tweens.Update(0.5f);
        const Vector3 half = c.read(node);
        EXPECT_FLOAT_EQ(half.x, c.half.x) << c.name;
        EXPECT_FLOAT_EQ(half.y, c.half.y) << c.name;
        EXPECT_FLOAT_EQ(half.z, c.half.z) << c.name;
        tweens.Update(0.5f);
        EXPECT_EQ(c.read(node), c.end) << c.name;
    }
}

TEST(TransformTween, SingleAxisTweensOnOneNodeDoNotFight) {
    TweenManager tweens;
    FakeTransform node;
    tweens.MoveLocalX(node, 10, 1)->SetEase(Ease::Linear);
    tweens.MoveLocalY(node, 20, 2)->SetEase(Ease::Linear);
    tweens.Update(1.0f);
    EXPECT_EQ(node.local, Vector3(10, 10, 0));
    tweens.Update(1.0f);
    EXPECT_EQ(node.local, Vector3(10, 20, 0));
}

TEST(TransformTween, FadeGoesFromTheAlphaAtTheStart) {
    TweenManager tweens;
    FakeAlpha sprite;
    TweenHandle fade = tweens.Fade(sprite, 0.0f, 1.0f);
    fade->SetEase(Ease::Linear).SetDelay(0.5f);
    sprite.alpha = 0.8f;
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(sprite.alpha, 0.8f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(sprite.alpha, 0.4f);
    tweens.Update(0.5f);
    EXPECT_EQ(sprite.alpha, 0.0f);
    EXPECT_TRUE(fade->IsComplete());
}

}  // namespace
}  // namespace Engine
