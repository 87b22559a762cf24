#include "engine/tween/PathTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/FakeTransform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using Testing::FakeTransform;

// Two mirrored arcs from the origin: up to (10, 0), then down to (20, 0).
const std::vector<Vector3> kTwoArcs = {
    {10, 0, 0}, {3, 5, 0}, {7, 5, 0}, {20, 0, 0}, {13, -5, 0}, {17, -5, 0},
};

// Plays the path in small steps and returns where the node was after each.
std::vector<Vector3> Play(TweenManager& tweens, FakeTransform& node, int steps, float step) {
    std::vector<Vector3> trail;
    for (int i = 0; i < steps; ++i) {
        tweens.Update(step);
        trail.push_back(node.Position());
    }
    return trail;
}

float ClosestApproach(const std::vector<Vector3>& trail, Vector3 point) {
    float best = 1e9f;
    for (Vector3 p : trail) {
        best = std::min(best, Vector3::Distance(p, point));
    }
    return best;
}

TEST(PathTween, PassesThroughItsWaypointsAndEndsExactlyAtTheLast) {
    for (int resolution : {1, 4, 10}) {
        TweenManager tweens;
        FakeTransform node;
        TweenHandle path = tweens.CubicPath(node, kTwoArcs, 2.0f, resolution);
        path->SetEase(Ease::Linear);
        const std::vector<Vector3> trail = Play(tweens, node, 128, 1.0f / 64);
        // Mirrored halves are equally long, so half the time lands on the middle waypoint.
        EXPECT_NEAR(Vector3::Distance(trail[63], {10, 0, 0}), 0.0f, 1e-3f) << resolution;
        EXPECT_EQ(trail.back(), Vector3(20, 0, 0)) << resolution;
        EXPECT_TRUE(path->IsComplete());
        // The arcs bulge to y = +-3.75 at their middles; a straight line would not.
        EXPECT_LT(ClosestApproach(trail, {5, 3.75f, 0}), 0.2f) << resolution;
        EXPECT_LT(ClosestApproach(trail, {15, -3.75f, 0}), 0.2f) << resolution;
    }
}

TEST(PathTween, MovesAtConstantSpeedAlongTheArc) {
    // A straight segment whose curve parameter crawls at both ends (controls on the end points):
    // moving by parameter would put the node at 1.56 a quarter of the way in, not 2.5.
    TweenManager tweens;
    FakeTransform node;
    tweens.CubicPath(node, {{10, 0, 0}, {0, 0, 0}, {10, 0, 0}}, 1.0f)->SetEase(Ease::Linear);
    const std::vector<Vector3> trail = Play(tweens, node, 16, 1.0f / 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(trail[i].x, 10.0f * (i + 1) / 16, 0.1f) << i;
        EXPECT_EQ(trail[i].y, 0.0f);
    }
}

TEST(PathTween, EachStepLandsExactlyWhereAFreshPathAtThatTimeWould) {
    // Small steps, steps over several pieces and over a waypoint: a path played step by step must
    // not depend on where its previous step was. Sixty-fourths add up exactly.
    const int steps[] = {1, 1, 3, 1, 20, 1, 2, 9, 30, 1, 1, 25, 1, 31};
    TweenManager tweens;
    FakeTransform node;
    tweens.CubicPath(node, kTwoArcs, 2.0f, 10)->SetEase(Ease::InOutQuad);
    int at = 0;
    for (const int step : steps) {
        at += step;
        tweens.Update(step / 64.0f);
        TweenManager freshTweens;
        FakeTransform fresh;
        freshTweens.CubicPath(fresh, kTwoArcs, 2.0f, 10)->SetEase(Ease::InOutQuad);
        freshTweens.Update(at / 64.0f);
        EXPECT_EQ(node.Position(), fresh.Position()) << at;
    }
    EXPECT_EQ(at, 127);
}

TEST(PathTween, StartsInWorldSpaceFromWhereTheTargetIsWhenItStarts) {
    TweenManager tweens;
    FakeTransform node;
    node.parentOffset = {100, 0, 0};
    TweenHandle path = tweens.CubicPath(node, {{110, 0, 0}, {105, 0, 0}, {105, 0, 0}}, 1.0f);
    path->SetEase(Ease::Linear).SetDelay(1.0f);
    tweens.Update(0.5f);
    node.local = {-10, 0, 0};  // world (90, 0): the segment now runs from 90 to 110
    tweens.Update(0.5f);
    tweens.Update(0.5f);
    EXPECT_NEAR(node.Position().x, 100.0f, 0.5f);
    tweens.Update(0.5f);
    EXPECT_EQ(node.Position(), Vector3(110, 0, 0));
    EXPECT_EQ(node.local, Vector3(10, 0, 0));
}

TEST(PathTween, LeftoverPointsAreIgnoredAndNoPointsMeansNoMove) {
    TweenManager tweens;
    FakeTransform node;
    tweens.CubicPath(node, {{4, 0, 0}, {1, 0, 0}, {3, 0, 0}, {99, 99, 99}}, 1.0f);
    FakeTransform still;
    still.local = {1, 2, 3};
    TweenHandle empty = tweens.CubicPath(still, {}, 0.5f);
    tweens.Update(1.0f);
    EXPECT_EQ(node.local, Vector3(4, 0, 0));
    EXPECT_EQ(still.local, Vector3(1, 2, 3));
    EXPECT_TRUE(empty->IsComplete());
}

}  // namespace
}  // namespace Engine
