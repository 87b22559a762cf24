/*
 * Plays transform and alpha tweens and reads the results back from their targets, half way and at
 * the end. Fake targets with plain fields show that each kind of tween changes its own values and
 * leaves the others as they were. A further test uses real scene nodes under a rotated, scaled
 * parent and runs two rigs side by side, one moved through the node itself and one through an
 * adapter that writes whole positions. Their positions must agree bit for bit.
 */
#include "engine/tween/TransformTween.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/FakeAlpha.h"
#include "engine/tween/FakeTransform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using Testing::FakeAlpha;
using Testing::FakeTransform;

// One row of the table: make creates the tween, read picks the values it should change, and half
// and end are those values after 0.5 s and 1 s. The std::function types let generic lambdas with
// different bodies share one array.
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
    // Includes the parent offset, so the node starts at world x 1 + 100 = 101 and a move to 0 is
    // at 50.5 half way.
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
             // The z target equals the starting scale of 1, so z must hold still while x and y
             // grow.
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
             // Half way, y is (20 - 20) / 2 = 0 and z is (30 + 390) / 2 = 210. The shortest way
             // round would leave z at 30, since 390 is the same angle.
             return m.RotateLocal(n, {10, -20, 390}, 1);
         },
         euler,
         {10, 0, 210},
         {10, -20, 390}},
    };
    for (const KindCase& c : cases) {
        // A new manager and node for each row, so no tween or changed value carries over to the
        // next kind.
        TweenManager tweens;
        FakeTransform node;
        node.local = {1, 2, 3};
        node.parentOffset = {100, 0, 0};
        node.euler = {10, 20, 30};
        // Linear, so that half the time is half the way. The default ease would already be further
        // along.
        c.make(tweens, node)->SetEase(Ease::Linear);
        tweens.Update(0.5f);
        const Vector3 half = c.read(node);
        EXPECT_FLOAT_EQ(half.x, c.half.x) << c.name;
        EXPECT_FLOAT_EQ(half.y, c.half.y) << c.name;
        EXPECT_FLOAT_EQ(half.z, c.half.z) << c.name;
        tweens.Update(0.5f);
        // The end is compared exactly, as the last step must land on the target value and not on a
        // rounded interpolation; the half-way values get float tolerance.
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
    // Only the y tween is still running. If it wrote back a whole position remembered from its
    // start, x would fall back from 10 to 0.
    tweens.Update(1.0f);
    EXPECT_EQ(node.local, Vector3(10, 20, 0));
}

// Drives a node through the plain transform calls only, so a world-axis move reads the whole position
// back and writes it whole: the way a node's own axis write must match.
class WholePositionWrites : public TransformTarget {
public:
    // Borrows the node, which must outlive this adapter; the adapter in turn must outlive the
    // tweens that use it.
    explicit WholePositionWrites(Node& node) : _node(node) {}
    Vector3 LocalPosition() const override { return _node.LocalPosition(); }
    void SetLocalPosition(Vector3 value) override { _node.SetLocalPosition(value); }
    Vector3 Position() const override { return _node.Position(); }
    void SetPosition(Vector3 value) override { _node.SetPosition(value); }
    Vector3 LocalScale() const override { return _node.LocalScale(); }
    void SetLocalScale(Vector3 value) override { _node.SetLocalScale(value); }
    Vector3 LocalEulerAngles() const override { return _node.LocalEulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) override { _node.SetLocalEulerAngles(degrees); }
    // Hands out the node's own token, so a tween on the adapter stops when the node dies. The
    // token says nothing about the adapter's own lifetime.
    LifeToken Life() const override { return _node.Life(); }

private:
    Node& _node;
};

TEST(TransformTween, WorldAxisMovesOnANodeLandOnTheSameBitsAsWholePositionWrites) {
    struct Rig {
        Rig() : parent(scene.CreateNode("parent")), node(scene.CreateNode("node", &parent)) {
            // With the parent turned by 23 degrees and scaled unevenly, a move along one world
            // axis changes both local x and local y. The fractions are not exact in binary, so a
            // different order of operations would show in the last bits.
            parent.SetLocalPosition({3.3f, -1.7f, 0.4f});
            parent.SetLocalEulerAngles({0, 0, 23});
            parent.SetLocalScale({1.3f, 0.7f, 1});
            node.SetLocalPosition({0.6f, 2.9f, -0.3f});
            scene.CreateNode("wheel", &node).SetLocalPosition({0.25f, -0.5f, 0});
        }
        // Declared first because members are initialised in this order: the scene must exist
        // before it creates parent, and parent before node.
        Scene scene;
        Node& parent;
        Node& node;
    };
    Rig direct;
    Rig whole;
    WholePositionWrites wholeTarget(whole.node);
    // One manager drives both rigs, so they get identical deltas. Declared last of these objects,
    // it is also destroyed before the adapter and the nodes.
    TweenManager tweens;
    // As the farm plays them: a leg in a sequence, and a second axis moving at the same time.
    auto leg = tweens.Sequence();
    // The legs last 1.3 + 0.7 = 2 s and the x move 1.1 s, so the run covers both axes together and
    // then y alone.
    leg->Append(tweens.MoveY(direct.node, -4.1f, 1.3f));
    leg->Append(tweens.MoveY(direct.node, 2.2f, 0.7f));
    auto wholeLeg = tweens.Sequence();
    wholeLeg->Append(tweens.MoveY(wholeTarget, -4.1f, 1.3f));
    wholeLeg->Append(tweens.MoveY(wholeTarget, 2.2f, 0.7f));
    tweens.MoveX(direct.node, 5.5f, 1.1f)->SetEase(Ease::Linear);
    tweens.MoveX(wholeTarget, 5.5f, 1.1f)->SetEase(Ease::Linear);
    // Comparing the raw bits is stricter than comparing floats, where 0 and -0 count as equal.
    auto bits = [](Vector3 v) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(v.x),
                                          std::bit_cast<std::uint32_t>(v.y),
                                          std::bit_cast<std::uint32_t>(v.z)};
    };
    // 150 frames at 1/60 s are 2.5 s, enough for the 2 s legs to finish and be inactive
    // afterwards.
    for (int frame = 0; frame < 150; ++frame) {
        tweens.Update(1.0f / 60.0f);
        ASSERT_EQ(bits(direct.node.LocalPosition()), bits(whole.node.LocalPosition())) << frame;
        // Now and then someone looks at the wheel, which brings the chain up to date in between.
        if (frame % 7 == 0) {
            // A read every seventh frame leaves runs of six frames without one, so both rigs are
            // compared with and without a world-position read between writes.
            ASSERT_EQ(bits(direct.node.GetChild(0)->Position()), bits(whole.node.GetChild(0)->Position()))
                << frame;
        }
    }
    EXPECT_FALSE(leg->IsActive());
    EXPECT_EQ(bits(direct.node.Position()), bits(whole.node.Position()));
}

TEST(TransformTween, FadeGoesFromTheAlphaAtTheStart) {
    TweenManager tweens;
    FakeAlpha sprite;
    TweenHandle fade = tweens.Fade(sprite, 0.0f, 1.0f);
    fade->SetEase(Ease::Linear).SetDelay(0.5f);
    // Set during the delay, so the fade runs from 0.8. The first update only uses up the delay,
    // and half a second later the alpha is 0.4.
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
