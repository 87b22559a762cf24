/*
 * Pins down which collider a point or ray cast picks when several overlap, and that the pick stays
 * right while the scene changes. The fixture builds nodes with a box and an optional sprite, and
 * mostly compares the winner by node name. Sorting layer ranks first, then order, depth and
 * creation; a ray goes by distance before rank. The cache tests cast once, change the scene and
 * cast again, so a stale collider copy would show as the wrong winner.
 */
#include "engine/physics/PointCasts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"

namespace Engine {
namespace {

class PointCast : public ::testing::Test {
protected:
    // A 2x2 collider at (x, y, z), with a sprite on the same node unless layer is empty.
    TapBox& Button(std::string name, std::string_view layer, int order, Vector3 at = {},
                   Node* parent = nullptr) {
        Node& node = scene.CreateNode(std::move(name), parent);
        node.SetPosition(at);
        if (!layer.empty()) {
            auto& sprite = node.AddComponent<SpriteRenderer>();
            sprite.SetSortingLayerName(layer);
            sprite.sortingOrder = order;
        }
        auto& collider = node.AddComponent<TapBox>();
        collider.SetSize({2, 2});
        return collider;
    }

    // Answers with a node name, or "none" on a miss, so an expectation reads as the winner and a
    // failure prints it.
    std::string Hit(Vector2 point, std::uint32_t mask = LayerMask::kEverything) {
        const CastHit hit = PointCasts::HitAt(scene, point, mask);
        return hit ? hit.collider->GetNode().Name() : "none";
    }

    Scene scene;
};

TEST_F(PointCast, TopmostBySortingLayerThenOrderThenDepthThenCreation) {
    Button("field", "Field", 50);
    Button("ui", "UI", -5);
    EXPECT_EQ(Hit({0, 0}), "ui");
    Button("uiHigher", "UI", 0);
    EXPECT_EQ(Hit({0, 0}), "uiHigher");
    // A smaller z is nearer, so -1 beats the 0 of "uiHigher" although layer and order tie.
    Button("uiNearer", "UI", 0, {0, 0, -1});
    EXPECT_EQ(Hit({0, 0}), "uiNearer");
    // Layer, order and depth now tie, and the collider created later wins.
    Button("uiNearerLater", "UI", 0, {0, 0, -1});
    EXPECT_EQ(Hit({0, 0}), "uiNearerLater");

    std::vector<std::string> all;
    for (const CastHit& hit : PointCasts::HitsAt(scene, {0, 0})) {
        all.push_back(hit.collider->GetNode().Name());
    }
    // HitsAt returns the same ranking from top to bottom, so its first entry agrees with HitAt.
    EXPECT_EQ(all, (std::vector<std::string>{"uiNearerLater", "uiNearer", "uiHigher", "ui", "field"}));
}

TEST_F(PointCast, SpriteOnAParentCountsAndNoSpriteIsDefault) {
    Node& card = scene.CreateNode("card");
    card.AddComponent<SpriteRenderer>().SetSortingLayerName("MapUI");
    Button("cardButton", "", 0, {}, &card);
    Button("boxes", "Boxes", 99);
    // The button has no sprite of its own and takes its rank from the MapUI sprite on its parent.
    // The order of 99 doesn't help "boxes", since layers are compared before orders.
    EXPECT_EQ(Hit({0, 0}), "cardButton");
    Button("bare", "", 0, {3, 0});
    Button("belowBare", "Default", -1, {3, 0});
    // With no sprite on the node or above it, the box ranks in the Default layer with an order
    // above -1. Creation can't explain the win, as "belowBare" came later.
    EXPECT_EQ(Hit({3, 0}), "bare");
    Button("background", "Background", 0, {3, 0});
    EXPECT_EQ(Hit({3, 0}), "background");
}

TEST_F(PointCast, DrawGroupsCountAsInDrawing) {
    Node& panel = scene.CreateNode("panel");
    panel.AddComponent<DrawGroup>().SetSortingLayerName("TopUI");
    // The group's TopUI layer stands in for the sprite's own Background, which by itself would
    // lose to UI.
    Button("inGroup", "Background", 0, {}, &panel);
    Button("ui", "UI", 10);
    EXPECT_EQ(Hit({0, 0}), "inGroup");
}

TEST_F(PointCast, MasksDisabledCollidersAndInactiveNodesAreSkipped) {
    auto& city = Button("city", "UI", 5);
    city.GetNode().SetLayer(LayerMask::NameToLayer("City"));
    auto& field = Button("field", "Field", 0);
    field.GetNode().SetLayer(LayerMask::NameToLayer("Field"));
    Button("low", "Background", 0);
    EXPECT_EQ(Hit({0, 0}), "city");
    EXPECT_EQ(Hit({0, 0}, LayerMask::GetMask({"Field"})), "field");
    // Without the City and Field bits the mask still admits "low", whose node kept its initial
    // layer.
    EXPECT_EQ(Hit({0, 0}, ~LayerMask::GetMask({"City", "Field"})), "low");
    city.SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), "field");
    field.GetNode().SetActive(false);
    EXPECT_EQ(Hit({0, 0}), "low");
    // Casts skip the node as soon as Destroy is called, before FlushDestroyed runs; flushing must
    // not change the answer.
    scene.Destroy(scene.Find("low")->GetComponent<TapBox>()->GetNode());
    EXPECT_EQ(Hit({0, 0}), "none");
    scene.FlushDestroyed();
    EXPECT_EQ(Hit({0, 0}), "none");
    EXPECT_EQ(Hit({5, 5}), "none");
}

TEST_F(PointCast, BoxTurnsAndScalesWithItsNode) {
    auto& plank = Button("plank", "Default", 0, {10, 0, 0});
    plank.SetSize({4, 1});
    plank.SetOffset({1, 0});
    Node& node = plank.GetNode();
    node.SetLocalEulerAngles({0, 0, 90});
    node.SetLocalScale({2, 1, 1});
    // Local x spans -1..3 (times 2 along world y after the turn); local y spans -0.5..0.5 along world -x.
    EXPECT_EQ(Hit({10, 5.9f}), "plank");
    // Doubled and measured from the node at y = 0, the long side covers world y -2 to 6, so -1.9
    // is just inside and 6.1 just outside.
    EXPECT_EQ(Hit({10, -1.9f}), "plank");
    EXPECT_EQ(Hit({10, 6.1f}), "none");
    // The x scale doesn't widen the short side: it covers world x 9.5 to 10.5, so 10.6 misses and
    // 10.4 hits.
    EXPECT_EQ(Hit({10.6f, 1}), "none");
    EXPECT_EQ(Hit({10.4f, 1}), "plank");
    const Rect bounds = plank.Bounds();
    EXPECT_NEAR(bounds.min.y, -2, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 6, 1e-4f);
    // A zero scale collapses the box onto the node's position and has no inverse to map a point
    // back into local space, so even that position must miss, both in a cast and when the box is
    // asked directly.
    node.SetLocalScale({0, 0, 0});
    EXPECT_EQ(Hit({10, 0}), "none");
    EXPECT_FALSE(plank.HitAt({10, 0}));
}

TEST_F(PointCast, HitCarriesLayerTagAndPoint) {
    auto& button = Button("button", "UI", 0);
    button.GetNode().SetTag("Player");
    button.GetNode().SetLayer(5);
    // A zero direction turns the ray into a point test: it hits because it starts inside the box,
    // at distance 0 and at its own origin.
    const CastHit hit = PointCasts::CastRay(scene, {0.5f, 0.5f}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &button);
    EXPECT_EQ(hit.layer, 5);
    EXPECT_EQ(hit.tag, "Player");
    EXPECT_EQ(hit.point, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(PointCast, RayFindsTheFirstColliderAlongItWithinDistance) {
    Button("near", "Background", 0, {5, 0});
    Button("far", "UI", 0, {10, 0});
    // The direction has length 2 but distance is in world units: the near box starts at 5 - 1 = 4,
    // and 4 is reported, not 2. It wins over "far" despite its lower layer, since a ray takes the
    // first box it enters.
    const CastHit hit = PointCasts::CastRay(scene, {0, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetNode().Name(), "near");
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4, 1e-4f);
    // A reach of 3.9 stops just short of the edge at 4.
    EXPECT_FALSE(PointCasts::CastRay(scene, {0, 0}, {1, 0}, 3.9f));
    EXPECT_FALSE(PointCasts::CastRay(scene, {0, 0}, {-1, 0}));
    // Starting inside both, the topmost wins at distance 0.
    Button("overlap", "TopUI", 0, {5.5f, 0});
    // "near" covers x 4 to 6 and "overlap" 4.5 to 6.5, so x = 5 lies in both, while "far" starts
    // at 9.
    EXPECT_EQ(PointCasts::CastRay(scene, {5, 0}, {1, 0}).collider->GetNode().Name(), "overlap");
}

// Casts keep a flattened copy of the colliders; each change here must reach the next cast.
TEST(PointCastCache, EveryChangeAfterACastReachesTheNext) {
    // One change, with the node that must win afterwards. "under" is expected where the change
    // takes "top" off the point or out of the cast, or lifts "under" above it.
    struct Case {
        const char* what;
        std::function<void(Scene&, Node& holder, TapBox& top)> change;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"move",
         [](Scene&, Node&, TapBox& c) {
             c.GetNode().SetPosition({10, 0, 0});
         },
         "under"},
        {"move parent",
         [](Scene&, Node& h, TapBox&) {
             h.SetLocalPosition({10, 0, 0});
         },
         "under"},
        {"turn",
         [](Scene&, Node&, TapBox& c) {
             // The 3 by 0.5 box reaches 1.5 to either side in x; turned, it reaches 0.25, so the
             // point at x = 1.2 falls outside.
             c.GetNode().SetLocalEulerAngles({0, 0, 90});
         },
         "under"},
        {"scale to zero",
         [](Scene&, Node&, TapBox& c) {
             c.GetNode().SetLocalScale({0, 0, 0});
         },
         "under"},
        {"reparent",
         [](Scene& s, Node&, TapBox& c) {
             Node& far = s.CreateNode("far");
             far.SetPosition({20, 0, 0});
             // Passing false keeps the local position, so the box jumps to x = 20 with its new
             // parent.
             c.GetNode().SetParent(&far, false);
         },
         "under"},
        {"disable", [](Scene&, Node&, TapBox& c) { c.SetEnabled(false); }, "under"},
        {"deactivate", [](Scene&, Node&, TapBox& c) { c.GetNode().SetActive(false); }, "under"},
        {"deactivate parent", [](Scene&, Node& h, TapBox&) { h.SetActive(false); }, "under"},
        {"layer", [](Scene&, Node&, TapBox& c) { c.GetNode().SetLayer(8); }, "under"},
        {"size",
         [](Scene&, Node&, TapBox& c) {
             c.SetSize({0.1f, 0.1f});
         },
         "under"},
        {"offset",
         [](Scene&, Node&, TapBox& c) {
             // Shifted by 5, the box starts at x = 3.5, past the point.
             c.SetOffset({5, 5});
         },
         "under"},
        {"destroy", [](Scene& s, Node&, TapBox& c) { s.Destroy(c.GetNode()); }, "under"},
        {"remove", [](Scene&, Node&, TapBox& c) { c.GetNode().RemoveComponent(c); }, "under"},
        {"add above",
         [](Scene& s, Node&, TapBox&) {
             Node& node = s.CreateNode("newest");
             node.AddComponent<SpriteRenderer>().SetSortingLayerName("GlobalEffects");
             node.AddComponent<TapBox>().SetSize({8, 8});
         },
         "newest"},
        {"resort",
         [](Scene& s, Node&, TapBox&) {
             // No collider or node moves here; a sprite's layer alone changes the ranking, so the
             // cached order has to follow that too.
             s.Find("under")->GetComponent<SpriteRenderer>()->SetSortingLayerName("GlobalEffects");
         },
         "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case keeps the changes from adding up.
        Scene scene;
        Node& under = scene.CreateNode("under");
        under.AddComponent<SpriteRenderer>().SetSortingLayerName("Background");
        under.AddComponent<TapBox>().SetSize({8, 8});
        Node& holder = scene.CreateNode("holder");
        Node& top = scene.CreateNode("top", &holder);
        top.AddComponent<SpriteRenderer>().SetSortingLayerName("UI");
        auto& collider = top.AddComponent<TapBox>();
        collider.SetSize({3, 0.5f});
        // Inside the wide, flat box but off its centre. A centred point would still be covered
        // after the turn and the shrink, and those cases would show nothing.
        const Vector2 point{1.2f, 0.1f};
        const std::uint32_t mask = LayerMask::GetMask({"Default"});
        // This first cast fills the cache; without it, the cast after the change would build from
        // the new state and prove nothing.
        ASSERT_EQ(PointCasts::HitAt(scene, point, mask).collider, &collider);
        c.change(scene, holder, collider);
        const CastHit hit = PointCasts::HitAt(scene, point, mask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetNode().Name(), c.expected);
    }
}

TEST(PointCastCache, RepeatedMovesBetweenCastsKeepTheCacheFresh) {
    Scene scene;
    Node& grandparent = scene.CreateNode("grandparent");
    Node& parent = scene.CreateNode("parent", &grandparent);
    Node& button = scene.CreateNode("button", &parent);
    button.AddComponent<TapBox>();
    Node& other = scene.CreateNode("other");
    other.AddComponent<TapBox>();
    other.SetPosition({50, 0, 0});
    for (int step = 0; step < 4; ++step) {
        const float x = static_cast<float>(step) * 10.0f;
        if (step % 2 == 0) {
            // Moving the grandparent carries the button along, so the button's local x is
            // subtracted: in step 2, 20 - 10 = 10 puts the button at 20.
            grandparent.SetPosition({x - button.LocalPosition().x, 0, 0});
        } else {
            // Sets the world position, so the button's local x changes while its ancestors stay
            // where they are.
            button.SetPosition({x, 0, 0});
        }
        EXPECT_EQ(PointCasts::HitAt(scene, {x, 0}).collider, button.GetComponent<TapBox>()) << step;
        // Nothing is at x - 5 until the other box moves there; it still stands 10 to the left from
        // the step before, or at 50 in the first step.
        EXPECT_FALSE(PointCasts::HitAt(scene, {x - 5, 0}));
        other.SetPosition({x - 5, 0, 0});
        EXPECT_TRUE(PointCasts::HitAt(scene, {x - 5, 0}));
    }
    button.SetActive(false);
    // The last step left the button at 30 and the other box at 25, so switching the button off
    // empties x = 30.
    EXPECT_FALSE(PointCasts::HitAt(scene, {30, 0}));
    button.SetActive(true);
    grandparent.SetPosition({0, 0, 0});
    // The ancestors now add no offset, so the local position is also the world position. No cast
    // runs between reactivating and the two moves, so the next one must pick up all three changes
    // together.
    button.SetLocalPosition({0, 7, 0});
    EXPECT_TRUE(PointCasts::HitAt(scene, {0, 7}));
}

}  // namespace
}  // namespace Engine
