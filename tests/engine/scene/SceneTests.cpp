/*
 * Tests how a scene creates, finds, destroys and orders its nodes. Destruction has two steps that
 * the tests keep apart: Destroy hides a subtree from lookups, counts and references at once, and
 * FlushDestroyed later frees the memory, so plain C++ references stay usable only in between.
 * Lifecycle probes write events to a log to show callback order. The draw list tests share a
 * fixture that collects drawables for one camera and compares node names.
 */
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::LifecycleProbe;
using Testing::RunFrame;

TEST(SceneDestroy, DeadAtOnceFreedAtFlush) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    Node& grandchild = scene.CreateNode("grandchild", &child);
    Ref<Node> rootRef = &root;
    Ref<Node> leafRef = &grandchild;
    LifeToken leafLife = grandchild.Life();
    EXPECT_EQ(scene.NodeCount(), 3u);

    scene.Destroy(child);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(grandchild.IsDestroyed());
    EXPECT_FALSE(leafRef);
    EXPECT_TRUE(leafLife.IsDead());
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(scene.Find("grandchild"), nullptr);
    EXPECT_EQ(scene.NodeCount(), 1u);
    EXPECT_EQ(grandchild.Name(), "grandchild");  // memory still there until the flush

    // Destroying a dead node again, directly or as part of a dead subtree, must change nothing.
    // Both calls come before the flush because these references dangle after it.
    scene.Destroy(child);
    scene.Destroy(grandchild);
    scene.FlushDestroyed();
    scene.FlushDestroyed();
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(rootRef.Get(), &root);
    EXPECT_EQ(scene.NodeCount(), 1u);
}

TEST(SceneDestroy, DestroyDuringUpdatesIsDeferredAndSafe) {
    Scene scene;
    std::vector<std::string> log;
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    Node& c = scene.CreateNode("c");
    auto& first = a.AddComponent<LifecycleProbe>(log, "a");
    b.AddComponent<LifecycleProbe>(log, "b");
    auto& third = c.AddComponent<LifecycleProbe>(log, "c");
    RunFrame(scene);
    // Drops the start-up events so that the log holds only the frame under test.
    log.clear();

    // a kills b (later in the same pass, so b is skipped) and itself; c spawns and flushes, which waits.
    first.onUpdate = [&](float) {
        // The callbacks of b run inside this call, which is why b.OnDisable and b.OnRemove appear
        // in the log ahead of a's own.
        scene.Destroy(b);
        scene.Destroy(a);
        EXPECT_EQ(a.Name(), "a");
    };
    third.onUpdate = [&](float) {
        scene.CreateNode("spawned");
        scene.FlushDestroyed();
        // Reading b here works only because a flush requested during the update pass is put off
        // until the pass is over.
        EXPECT_EQ(b.Name(), "b");
    };
    scene.RunFrames(0.1f);
    EXPECT_THAT(
        log, ElementsAre("a.Update", "b.OnDisable", "b.OnRemove", "a.OnDisable", "a.OnRemove", "c.Update"));
    scene.FlushDestroyed();
    // Only c and the spawned node are left alive.
    EXPECT_EQ(scene.NodeCount(), 2u);
    log.clear();
    third.onUpdate = nullptr;
    RunFrame(scene);
    EXPECT_THAT(log, ElementsAre("c.Update"));
}

TEST(SceneFind, DepthFirstByNameAndAllOfAType) {
    Scene scene;
    Node& first = scene.CreateNode("first");
    // This target sits two levels below the first root, so a depth-first search meets it before
    // the root of the same name created later.
    Node& deep = scene.CreateNode("target", &scene.CreateNode("mid", &first));
    scene.CreateNode("target");
    EXPECT_EQ(scene.Find("target"), &deep);
    scene.Destroy(deep);
    // The roots are "first" and then "target", so index 1 is the remaining match.
    EXPECT_EQ(scene.Find("target"), scene.Roots()[1]);
    EXPECT_EQ(scene.Find("none"), nullptr);

    Node& off = scene.CreateNode("off");
    auto& hidden = off.AddComponent<Camera>();
    auto& shown = first.AddComponent<Camera>();
    off.SetActive(false);
    // The order follows the tree and not the order in which components were added: the hidden
    // camera was added first but its node comes later. Passing false leaves out inactive nodes.
    EXPECT_EQ(scene.FindAll<Camera>(), (std::vector<Camera*>{&shown, &hidden}));
    EXPECT_EQ(scene.FindAll<Camera>(false), (std::vector<Camera*>{&shown}));
}

TEST(SceneLoad, ClearForLoadKeepsMarkedNodes) {
    Scene scene;
    std::vector<std::string> log;
    Node& keptRoot = scene.CreateNode("keptRoot");
    scene.CreateNode("keptChild", &keptRoot);
    Node& level = scene.CreateNode("level");
    level.SetLocalPosition({5, 0, 0});
    Node& music = scene.CreateNode("music", &level);
    music.SetLocalPosition({1, 0, 0});
    level.AddComponent<LifecycleProbe>(log, "level");
    scene.KeepAcrossLoads(keptRoot);
    // This node's parent is not kept, so it can survive only by being detached into a root.
    scene.KeepAcrossLoads(music);
    log.clear();

    scene.ClearForLoad();
    EXPECT_THAT(log, ElementsAre("level.OnDisable", "level.OnRemove"));
    EXPECT_TRUE(level.IsDestroyed());
    EXPECT_FALSE(music.IsDestroyed());
    EXPECT_EQ(music.Parent(), nullptr);
    // Detaching keeps the world position: the parent's 5 plus the local 1 gives 6.
    EXPECT_FLOAT_EQ(music.Position().x, 6.0f);
    scene.FlushDestroyed();
    // The survivors are keptRoot, its unmarked child and music; marking a node keeps its subtree
    // as well.
    EXPECT_EQ(scene.NodeCount(), 3u);
    EXPECT_NE(scene.Find("keptChild"), nullptr);
}

TEST(SceneMisc, SpawnRunsTheTemplateAndCreateUnderDeadParentDies) {
    Scene scene;
    Node& holder = scene.CreateNode("holder");
    // A template builds a whole subtree under the given parent and returns its top node, which
    // Spawn hands back to the caller.
    Scene::NodeTemplate crate = [](Scene& s, Node* parent) -> Node& {
        Node& node = s.CreateNode("crate", parent);
        s.CreateNode("lid", &node);
        return node;
    };
    Node& made = scene.Spawn(crate, &holder);
    EXPECT_EQ(made.Parent(), &holder);
    EXPECT_NE(made.Find("lid"), nullptr);

    scene.Destroy(holder);
    // The holder is dead but not yet flushed, so it can still be passed as a parent. The new node
    // is returned as a valid reference but is already destroyed, and the flush takes both.
    Node& orphan = scene.CreateNode("orphan", &holder);
    EXPECT_TRUE(orphan.IsDestroyed());
    scene.FlushDestroyed();
    EXPECT_EQ(scene.NodeCount(), 0u);

    scene.SetUserData(std::make_shared<int>(7));
    EXPECT_EQ(*static_cast<int*>(scene.UserData().get()), 7);
}

// Holds one scene with a camera and turns the collected draw list into node names, so that a test
// can state the expected order as plain text.
class SceneDrawList : public ::testing::Test {
protected:
    SceneDrawList() : camera(scene.CreateNode("camera").AddComponent<Camera>()) {}

    SpriteRenderer& Sprite(std::string name, std::string_view layer, int order, Node* parent = nullptr) {
        auto& sprite = scene.CreateNode(name, parent).AddComponent<SpriteRenderer>(name);
        sprite.SetSortingLayerName(layer);
        sprite.sortingOrder = order;
        return sprite;
    }

    std::vector<std::string> Order() {
        // Tests call this more than once with the same vector, so each collection has to replace
        // the earlier items.
        scene.CollectDrawables(camera, items);
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            names.push_back(item.node->Name());
        }
        return names;
    }

    // Declared before the camera because members are initialised in declaration order and the
    // camera is created from this scene.
    Scene scene;
    Camera& camera;
    std::vector<DrawItem> items;
};

TEST_F(SceneDrawList, SortsByLayerThenOrderThenCreation) {
    Sprite("ui", "UI", 0);
    Sprite("fieldHigh", "Field", 5);
    Sprite("fieldLow", "Field", -1);
    Sprite("background", "Background", 100);
    Sprite("fieldHighLater", "Field", 5);
    auto& label = scene.CreateNode("label").AddComponent<TextRenderer>("hi");
    label.SetSortingLayerName("Field");
    label.sortingOrder = 0;
    // The layer outranks the order number, so the background comes first despite its 100. Within
    // Field the orders run -1, 0, 5, 5, and the tie goes to the sprite created first.
    EXPECT_THAT(Order(), ElementsAre("background", "fieldLow", "label", "fieldHigh", "fieldHighLater", "ui"));
    // Sprites and text share one sorted list; an item for text has its sprite pointer null.
    EXPECT_EQ(items[2].text, &label);
    EXPECT_EQ(items[2].sprite, nullptr);
}

TEST_F(SceneDrawList, SkipsHiddenAndCulledRenderers) {
    Sprite("shown", "Default", 0);
    Sprite("disabled", "Default", 0).SetEnabled(false);
    Sprite("inactive", "Default", 0).GetNode().SetActive(false);
    Sprite("city", "Default", 0).GetNode().SetLayer(LayerMask::NameToLayer("City"));
    // No flush follows, so the list must skip a dead node while its memory still exists.
    scene.Destroy(Sprite("destroyed", "Default", 0).GetNode());
    EXPECT_THAT(Order(), ElementsAre("shown", "city"));
    // Clears just the City bit, leaving every other layer visible to this camera.
    camera.cullingMask = ~LayerMask::GetMask({"City"});
    EXPECT_THAT(Order(), ElementsAre("shown"));
}

TEST_F(SceneDrawList, DrawGroupSortsItsSubtreeAsOneUnit) {
    Node& card = scene.CreateNode("card");
    auto& group = card.AddComponent<DrawGroup>();
    group.SetSortingLayerName("Boxes");
    Sprite("cardBack", "Background", 0, &card);
    Sprite("cardFace", "Background", 1, &card);
    Sprite("cardGlow", "TopUI", 0, &card);
    Sprite("characters", "Characters", 0);
    Sprite("conveyor", "Conveyors", 0);
    // The group's layer, Boxes, places the whole card between Conveyors and Characters. The
    // sprites' own layers then matter only inside the card, so even the TopUI glow stays below the
    // characters.
    EXPECT_THAT(Order(), ElementsAre("conveyor", "cardBack", "cardFace", "cardGlow", "characters"));
    group.SetEnabled(false);
    // With the group off, each card sprite competes by its own layer again and the glow moves to
    // the end.
    EXPECT_THAT(Order(), ElementsAre("cardBack", "cardFace", "conveyor", "characters", "cardGlow"));
}

}  // namespace
}  // namespace Engine
