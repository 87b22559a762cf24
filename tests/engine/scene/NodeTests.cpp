/*
 * Checks the transform arithmetic of nodes, the cached world values behind it, and the rules of
 * the tree: activity, sibling order and reparenting. The shared fixture hangs a child under a
 * turned, unevenly scaled parent, so that applying scale, turn and move in the wrong order shows
 * in the numbers. Caching is tested by reading a value, changing something above it and reading
 * again. Where two routes must produce the very same floats the comparison is exact; elsewhere a
 * small tolerance is allowed.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// Absolute tolerance for each component. Neighbouring floats near 20 are about 2e-6 apart, so this
// leaves room for several rounded steps.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

std::vector<std::string> Names(std::span<Node* const> nodes) {
    std::vector<std::string> names;
    for (const Node* node : nodes) {
        names.push_back(node->Name());
    }
    return names;
}

// A parent turned 90 degrees about z and scaled (2, 3): local +x points to world +y, twice as long.
class NodeTransform : public ::testing::Test {
protected:
    NodeTransform() : parent(scene.CreateNode("parent")), child(scene.CreateNode("child", &parent)) {
        parent.SetLocalPosition({10, 20, 5});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 3, 1});
    }

    // Must stay declared ahead of the two references: members are initialised in declaration
    // order, and both nodes are created from this scene.
    Scene scene;
    Node& parent;
    Node& child;
};

TEST_F(NodeTransform, WorldFollowsScaledRotatedParent) {
    child.SetLocalPosition({1, 1, 1});
    // Scaling (1, 1, 1) gives (2, 3, 1), the quarter turn makes that (-3, 2, 1), and adding the
    // parent's position gives (7, 22, 6).
    ExpectNear(child.Position(), {10 - 3, 20 + 2, 6});
    ExpectNear(parent.TransformPoint({1, 0, 0}), {10, 22, 5});
    // A vector takes the scale and the turn but not the move; a direction, on the next line, drops
    // the scale as well and keeps its length of 1.
    ExpectNear(parent.TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(parent.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(child.LossyScale(), {2, 3, 1});
    EXPECT_FLOAT_EQ(child.WorldRotationZ(), 90.0f);
}

TEST_F(NodeTransform, TransformPointRoundTrips) {
    // A turn that is no multiple of 90 degrees under an uneven scale shears the world transform,
    // so the inverse has to undo more than one position, turn and scale.
    child.SetLocalEulerAngles({0, 0, -35});
    child.SetLocalScale({0.5f, 1.5f, 1});
    child.SetLocalPosition({-0.7f, 0.3f, 2});
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4.5f, 0.25f, -1}}) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
    }
}

TEST_F(NodeTransform, SetPositionUnderParentLandsOnTheWorldPoint) {
    child.SetPosition({3, -4, 0});
    ExpectNear(child.Position(), {3, -4, 0});
    // The way back by hand: the offset from the parent is (-7, -24, -5), turning it back gives
    // (-24, 7, -5), and dividing by the scale gives (-12, 7/3, -5).
    ExpectNear(child.LocalPosition(), {(-4 - 20) / 2.0f, -(3 - 10) / 3.0f, -5});
}

TEST_F(NodeTransform, MovingAnAncestorMovesCachedDescendants) {
    Node& grandchild = scene.CreateNode("grandchild", &child);
    grandchild.SetLocalPosition({1, 0, 0});
    const Vector3 before = grandchild.Position();  // caches the whole chain
    // Each change from here on follows a read that refreshed the grandchild, so each of the three
    // setters must by itself mark the descendants stale.
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(grandchild.Position(), before - Vector3{10, 20, 5});
    parent.SetLocalEulerAngles({0, 0, 0});
    // With the parent at the origin and unturned, only its scale of 2 along x is left.
    ExpectNear(grandchild.Position(), {2, 0, 0});
    parent.SetLocalScale({1, 1, 1});
    ExpectNear(grandchild.Position(), {1, 0, 0});
}

TEST_F(NodeTransform, MovesAfterTheLocalMatrixIsBuiltKeepItsTurnAndScale) {
    // Builds the matrix afresh from the node's parts and demands exact equality, so a matrix
    // updated in place may not differ from a rebuilt one by even a rounding step.
    auto expectMatrix = [](const Node& node) {
        const Matrix4x4 expected =
            Matrix4x4::TRS(node.LocalPosition(), node.LocalEulerAngles(), node.LocalScale());
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_EQ(node.LocalMatrix().m[row][col], expected.m[row][col]) << row << "," << col;
            }
        }
    };
    child.SetLocalEulerAngles({0, 0, 30});
    child.SetLocalScale({2, 0.5f, 1});
    expectMatrix(child);
    for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-0.5f, 0, 0}, Vector3{4, -4, 0.25f}}) {
        // The local matrix has been read by now, so this move meets one already built; its turn
        // and scale must survive.
        child.SetLocalPosition(p);
        expectMatrix(child);
        ExpectNear(child.Position(), parent.TransformPoint(p));
    }
    // A turn or scale after a move, and a move right after them before anything is read.
    child.SetLocalEulerAngles({0, 0, -60});
    child.SetLocalPosition({2, 0, 0});
    expectMatrix(child);
    child.SetLocalScale({1, 1, 1});
    // Scale and move are both outstanding at the next read, so the move must not make the matrix
    // count as current while the scale is still missing.
    child.SetLocalPosition({0, 1, 0});
    expectMatrix(child);
    ExpectNear(child.Position(), parent.TransformPoint({0, 1, 0}));
}

// A position read alone leaves the turn and scale part for later; it must still follow every change
// above it, and agree bit for bit with the full matrix, whichever is read first.
TEST_F(NodeTransform, PositionReadAloneFollowsAncestorsAndMatchesTheFullMatrix) {
    Node& grandchild = scene.CreateNode("grandchild", &child);
    child.SetLocalEulerAngles({0, 0, -35});
    child.SetLocalScale({0.5f, 1.5f, 1});
    grandchild.SetLocalPosition({0.3f, -0.7f, 2});
    auto expectExact = [](Vector3 position, const Matrix4x4& world) {
        // The translation sits in the fourth column of the matrix.
        EXPECT_EQ(position.x, world.m[0][3]);
        EXPECT_EQ(position.y, world.m[1][3]);
        EXPECT_EQ(position.z, world.m[2][3]);
    };
    struct Change {
        const char* what;
        void (*apply)(Node& parent, Node& child, Node& grandchild);
    };
    // The changes pile up, each starting from the state the last one left. Detaching the child has
    // to come last, since afterwards nothing done to the parent reaches the grandchild.
    const Change changes[] = {
        {"child moves",
         [](Node&, Node& c, Node&) {
             c.SetLocalPosition({1.25f, -2, 0});
         }},
        {"parent moves",
         [](Node& p, Node&, Node&) {
             p.SetLocalPosition({-3, 7.5f, 1});
         }},
        {"child turns",
         [](Node&, Node& c, Node&) {
             c.SetLocalEulerAngles({0, 0, 12.5f});
         }},
        {"parent scales",
         [](Node& p, Node&, Node&) {
             p.SetLocalScale({1.5f, 0.25f, 2});
         }},
        {"grandchild moves in world",
         [](Node&, Node&, Node& g) {
             g.SetPosition({4, 4, 0});
         }},
        {"child moves under another parent", [](Node&, Node& c, Node&) { c.SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The whole chain goes stale and only the position is brought up to date again; the change
        // below must still reach it.
        parent.SetLocalPosition(parent.LocalPosition());
        // Read for its effect on the cache only; the value is dropped.
        grandchild.Position();
        change.apply(parent, child, grandchild);
        const Vector3 readFirst = grandchild.Position();
        // Multiplied from the top down, because float products depend on grouping and the
        // comparison is exact. After the last change the child is a root, so the parent's matrix
        // is left out.
        const Matrix4x4 expected =
            (grandchild.Parent()->Parent() != nullptr ? parent.WorldMatrix() * child.LocalMatrix()
                                                      : child.LocalMatrix()) *
            grandchild.LocalMatrix();
        expectExact(readFirst, expected);
        expectExact(readFirst, grandchild.WorldMatrix());
        ExpectNear(grandchild.TransformPoint({0, 0, 0}), readFirst);
    }
}

// Writing chosen world axes skips rebuilding the position when it is stale; what it writes must be what
// reading the whole position, replacing those axes and writing it back writes, bit for bit, whether the
// position was read in between or not.
TEST(NodeWorldAxes, WritingChosenAxesMatchesReadingAndWritingTheWholePosition) {
    // A complete tree with its own scene. Two of them built alike start from the same floats and
    // share no cached state. When the node is not under the parent, the parent is an unrelated
    // root.
    struct Chain {
        explicit Chain(bool underParent)
            : parent(scene.CreateNode("parent")),
              node(scene.CreateNode("node", underParent ? &parent : nullptr)),
              below(scene.CreateNode("below", &node)) {
            parent.SetLocalPosition({10.3f, -20.7f, 5.1f});
            parent.SetLocalEulerAngles({0, 0, 35});
            parent.SetLocalScale({1.7f, 0.6f, 1.3f});
            node.SetLocalPosition({0.9f, -1.3f, 0.2f});
            below.SetLocalPosition({0.45f, 0.3f, -0.1f});
            below.SetLocalEulerAngles({0, 0, -20});
        }
        Scene scene;
        Node& parent;
        Node& node;
        Node& below;
    };
    // Compares bit patterns because float equality would let 0 and -0 pass as the same.
    auto bits = [](Vector3 v) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(v.x),
                                          std::bit_cast<std::uint32_t>(v.y),
                                          std::bit_cast<std::uint32_t>(v.z)};
    };
    struct Case {
        const char* what;
        std::uint8_t axes;
        bool underParent;
        bool readBetween;
    };
    const Case cases[] = {
        {"x, stale between writes", Node::kAxisX, true, false},
        {"y, stale between writes", Node::kAxisY, true, false},
        {"x and z, stale between writes", Node::kAxisX | Node::kAxisZ, true, false},
        {"y, read between writes", Node::kAxisY, true, true},
        {"x, a root", Node::kAxisX, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain tested(c.underParent);
        Chain reference(c.underParent);
        // Each step works on the rounded result of the one before. The errors in the untouched
        // axes therefore build up, and must build up identically in both trees.
        for (int step = 0; step < 12; ++step) {
            const float k = static_cast<float>(step);
            const Vector3 value{-1.9f + 0.37f * k, 3.1f - 0.53f * k, 0.7f + 0.11f * k};
            tested.node.SetPositionAxes(value, c.axes);
            // The reference route: read the whole world position, replace the chosen axes and
            // write all three back.
            reference.node.SetPosition(Node::MergeAxes(reference.node.Position(), value, c.axes));
            EXPECT_EQ(bits(tested.node.LocalPosition()), bits(reference.node.LocalPosition())) << step;
            // One read at step 5 happens in every case, so the stale runs are also tested when
            // they resume from a fresh cache.
            if (c.readBetween || step == 5) {
                EXPECT_EQ(bits(tested.below.Position()), bits(reference.below.Position())) << step;
            }
        }
        EXPECT_EQ(bits(tested.node.Position()), bits(reference.node.Position()));
        EXPECT_EQ(bits(tested.below.Position()), bits(reference.below.Position()));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_EQ(tested.below.WorldMatrix().m[row][col], reference.below.WorldMatrix().m[row][col]);
            }
        }
        // The parent moves after stale writes: what hangs below the node still follows.
        tested.node.SetPositionAxes({2, 2, 2}, c.axes);
        reference.node.SetPosition(Node::MergeAxes(reference.node.Position(), {2, 2, 2}, c.axes));
        tested.parent.SetLocalPosition({-4, 1, 0});
        reference.parent.SetLocalPosition({-4, 1, 0});
        EXPECT_EQ(bits(tested.below.Position()), bits(reference.below.Position()));
    }
}

TEST_F(NodeTransform, SetParentKeepsWorldOrLocalAsAsked) {
    Node& loose = scene.CreateNode("loose");
    loose.SetLocalPosition({1, 2, 3});
    loose.SetLocalEulerAngles({0, 0, 30});
    loose.SetLocalScale({4, 6, 1});
    // The tip depends on turn and scale as well as position, so comparing it later shows that all
    // three were kept.
    const Vector3 tip = loose.TransformPoint({1, 0, 0});

    // Under a uniformly scaled parent the whole transform is kept, turn included.
    Node& uniform = scene.CreateNode("uniform");
    uniform.SetLocalPosition({-5, 0, 0});
    uniform.SetLocalEulerAngles({0, 0, 90});
    uniform.SetLocalScale({2, 2, 2});
    loose.SetParent(&uniform, true);
    ExpectNear(loose.Position(), {1, 2, 3});
    ExpectNear(loose.TransformPoint({1, 0, 0}), tip);

    // Under a non-uniform one, position, z turn and per-axis scale are kept.
    loose.SetParent(&parent, true);
    ExpectNear(loose.Position(), {1, 2, 3});
    ExpectNear(loose.LossyScale(), {4, 6, 1});
    EXPECT_NEAR(loose.WorldRotationZ(), 30.0f, kEps);
    // World scale divided by the parent's, axis by axis: 4/2, 6/3 and 1/1.
    ExpectNear(loose.LocalScale(), {2, 2, 1});

    // Keeping the local values instead lets the world ones jump: as a root, the node's local
    // position is now its world position.
    loose.SetParent(nullptr, false);
    ExpectNear(loose.LocalPosition(), loose.Position());
    ExpectNear(loose.LocalScale(), {2, 2, 1});
    loose.SetParent(&child, false);
    ExpectNear(loose.Position(), child.TransformPoint(loose.LocalPosition()));
}

TEST(NodeRotation, EulerTurnsAboutZThenXThenY) {
    Scene scene;
    Node& node = scene.CreateNode("n");
    // The order shows in the result: with x first, +x would not move on that turn and the z turn
    // would leave it at +y.
    node.SetLocalEulerAngles({90, 0, 90});
    // z first takes +x to +y, then x takes +y to +z.
    ExpectNear(node.TransformDirection({1, 0, 0}), {0, 0, 1});
    node.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(node.TransformPoint({1, 0, 0}), {0, 0, -1});
}

TEST(NodeTransformSingular, ZeroScaleParentKeepsChildrenFinite) {
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    parent.SetLocalPosition({1, 1, 0});
    parent.SetLocalScale({0, 0, 0});
    child.SetPosition({5, 5, 0});
    // A parent scaled to zero has no inverse, and dividing by its scale would store an infinity or
    // a NaN in the child.
    EXPECT_TRUE(std::isfinite(child.LocalPosition().x));
    // The requested point is out of reach: any local position scaled by zero lands on the parent's
    // own (1, 1, 0).
    ExpectNear(child.Position(), {1, 1, 0});
}

TEST(NodeActive, ActiveInTreeFollowsEveryAncestor) {
    Scene scene;
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b", &a);
    Node& c = scene.CreateNode("c", &b);
    b.SetActive(false);
    EXPECT_TRUE(a.ActiveInTree());
    EXPECT_FALSE(b.ActiveInTree());
    EXPECT_FALSE(c.ActiveInTree());
    EXPECT_TRUE(c.ActiveFlag());

    // A node created under an inactive branch is inactive from the start, with no toggle needed.
    Node& late = scene.CreateNode("late", &c);
    EXPECT_FALSE(late.ActiveInTree());
    // With a off before b comes on, a node that looked only at its direct parent would wrongly
    // wake.
    a.SetActive(false);
    b.SetActive(true);
    EXPECT_FALSE(c.ActiveInTree());  // a is still off
    a.SetActive(true);
    EXPECT_TRUE(late.ActiveInTree());

    Node& moved = scene.CreateNode("moved");
    b.SetActive(false);
    // Reparenting works out activity again at once, in both directions, without touching the moved
    // node's own flag.
    moved.SetParent(&c);
    EXPECT_FALSE(moved.ActiveInTree());
    moved.SetParent(nullptr);
    EXPECT_TRUE(moved.ActiveInTree());
}

TEST(NodeHierarchy, SiblingOrderFindAndInvalidParents) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& a = scene.CreateNode("a", &root);
    Node& b = scene.CreateNode("b", &root);
    Node& c = scene.CreateNode("c", &root);
    scene.CreateNode("leaf", &b);
    c.SetSiblingIndex(0);
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"c", "a", "b"}));
    // An index past the end is clamped to the last place, here 2.
    a.SetSiblingIndex(99);
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(a.SiblingIndex(), 2u);
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.ChildCount(), 3u);

    EXPECT_EQ(root.Find("b/leaf")->Name(), "leaf");
    EXPECT_EQ(root.Find("b/nope"), nullptr);
    EXPECT_EQ(root.Find("leaf"), nullptr);  // children only, not deeper

    root.SetParent(&b);  // would make a cycle: refused
    EXPECT_EQ(root.Parent(), nullptr);
    // The refused call left the tree whole, and descent counts through several levels: leaf, b,
    // root.
    EXPECT_TRUE(b.Find("leaf")->IsChildOf(root));
}

}  // namespace
}  // namespace Engine
