/*
 * Pins down which hooks a component receives, when and in what order, and how components are found
 * on a tree of nodes. The lifecycle tests share one scene and one log: probes append an entry for
 * each hook they get, and TakeLog empties the log so that an expectation covers just what happened
 * since the last read. RunFrame moves time on by running pending starts, then updates, then
 * freeing what was destroyed, so a start and a first update can fall in the same frame. The lookup
 * tests build scenes of their own and compare component addresses.
 */
#include "engine/scene/Component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::LifecycleProbe;
using Testing::RunFrame;

class ComponentLifecycle : public ::testing::Test {
protected:
    // The exchange empties the vector in place, so the references that the probes hold to it stay
    // valid.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    Scene scene;
    std::vector<std::string> log;
};

TEST_F(ComponentLifecycle, CreatedAtOnceAndStartedOnceBeforeTheFirstFrame) {
    Node& node = scene.CreateNode("a");
    node.AddComponent<LifecycleProbe>(log, "a");
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnCreate", "a.OnEnable"));

    // Calls the update pass alone. The RunFrame helper would run the pending starts first and hide
    // the case.
    scene.RunFrames(0.1f);  // not started yet: no update
    EXPECT_THAT(TakeLog(), IsEmpty());
    RunFrame(scene);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Start", "a.Update", "a.Update"));
}

TEST_F(ComponentLifecycle, NothingRunsOnAnInactiveNodeUntilItActivates) {
    Node& parent = scene.CreateNode("parent");
    // The parent goes off before the child exists, so the child is inactive in the tree from the
    // outset although its own flag is on. Even OnCreate has to wait.
    parent.SetActive(false);
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<LifecycleProbe>(log, "c");
    RunFrame(scene);
    scene.NotifyPause(true);
    scene.NotifyQuit();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // Activation raises OnCreate and OnEnable inside this call; only Start is put off until the
    // next frame.
    parent.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("c.OnCreate", "c.OnEnable"));
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("c.Start", "c.Update"));
}

TEST_F(ComponentLifecycle, DisabledComponentIsCreatedButStartsOnlyWhenEnabled) {
    Node& node = scene.CreateNode("a");
    auto& probe = node.AddComponent<LifecycleProbe>(log, "a");
    // The probe was enabled when it was added, so it has already had OnCreate and OnEnable;
    // disabling it now adds OnDisable but leaves its start pending.
    probe.SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable"));
    RunFrame(scene);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), IsEmpty());

    probe.SetEnabled(true);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnEnable", "a.Start", "a.Update"));
    // Off and on again with no frame between: both hooks are still raised, at once, rather than
    // cancelling out.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    RunFrame(scene);
    // Re-enabling raises OnEnable again but never a second Start.
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnDisable", "a.OnEnable", "a.Update"));
}

TEST_F(ComponentLifecycle, ParentActivationTogglesChildrenWithoutTouchingTheirOwnFlag) {
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    Node& hidden = scene.CreateNode("hidden", &root);
    child.AddComponent<LifecycleProbe>(log, "c");
    // This node is off before its probe is added, so "h" is never created and stays silent through
    // both toggles of the root.
    hidden.SetActive(false);
    hidden.AddComponent<LifecycleProbe>(log, "h");
    TakeLog();

    root.SetActive(false);
    EXPECT_THAT(TakeLog(), ElementsAre("c.OnDisable"));
    // The child's own flag is untouched while its state in the tree follows the root. That is what
    // lets it come back by itself when the root does, while the hidden node stays off.
    EXPECT_TRUE(child.ActiveFlag());
    EXPECT_FALSE(child.ActiveInTree());
    root.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("c.OnEnable"));
    EXPECT_FALSE(hidden.ActiveInTree());
}

TEST_F(ComponentLifecycle, RemovedOnlyAfterCreated) {
    Node& awake = scene.CreateNode("awake");
    awake.AddComponent<LifecycleProbe>(log, "a");
    Node& dormant = scene.CreateNode("dormant");
    dormant.SetActive(false);
    dormant.AddComponent<LifecycleProbe>(log, "d");
    TakeLog();

    // The dormant probe never had OnCreate, so it gets neither OnDisable nor OnRemove: teardown
    // hooks pair with setup hooks that really ran.
    scene.Destroy(dormant);
    EXPECT_THAT(TakeLog(), IsEmpty());
    scene.Destroy(awake);
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnDisable", "a.OnRemove"));
    // A second destroy of the same node before the flush must raise nothing more. The reference is
    // still usable here because the node is freed only by the RunFrame below.
    scene.Destroy(awake);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ComponentLifecycle, CreatedDuringUpdateStartsNextFrameAndUpdatesAfterThat) {
    Node& spawner = scene.CreateNode("spawner");
    auto& probe = spawner.AddComponent<LifecycleProbe>(log, "s");
    probe.onUpdate = [&](float) {
        // The lookup keeps the spawn to one: the hook runs every frame, but finds the node from
        // the second frame on.
        if (scene.Find("spawned") == nullptr) {
            scene.CreateNode("spawned").AddComponent<LifecycleProbe>(log, "n");
        }
    };
    RunFrame(scene);
    // The starts of this frame are over by the time the update hook adds "n", so it is created and
    // enabled within the update but not started.
    EXPECT_THAT(TakeLog(),
                ElementsAre("s.OnCreate", "s.OnEnable", "s.Start", "s.Update", "n.OnCreate", "n.OnEnable"));
    RunFrame(scene);
    // The starts of all components come before the first update, hence "n.Start" ahead of
    // "s.Update".
    EXPECT_THAT(TakeLog(), ElementsAre("n.Start", "s.Update", "n.Update"));
}

TEST_F(ComponentLifecycle, UpdatesFollowActivationAcrossDestroysAndFrames) {
    // Components go to sleep and wake in the update walk while others before them are freed, and keep
    // their update order throughout.
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    Node& c = scene.CreateNode("c");
    a.AddComponent<LifecycleProbe>(log, "a");
    auto& pb = b.AddComponent<LifecycleProbe>(log, "b");
    auto& pc = c.AddComponent<LifecycleProbe>(log, "c");
    RunFrame(scene);
    TakeLog();
    // Destroys the component only; its node stays. The slot in the middle of the update order is
    // freed at the next flush, while c is asleep behind it.
    scene.Destroy(pb);
    c.SetActive(false);
    RunFrame(scene);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("b.OnDisable", "b.OnRemove", "c.OnDisable", "a.Update", "a.Update"));
    c.SetActive(true);
    // The node wakes and its component is disabled before a frame runs, so c logs both hooks but
    // misses the update.
    pc.SetEnabled(false);
    RunFrame(scene);
    pc.SetEnabled(true);
    a.SetActive(false);
    RunFrame(scene);
    // Here a wakes after c yet updates before it: a component returns to its old place in the
    // order instead of joining at the end.
    a.SetActive(true);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("c.OnEnable", "c.OnDisable", "a.Update", "c.OnEnable", "a.OnDisable",
                                       "c.Update", "a.OnEnable", "a.Update", "c.Update"));
}

TEST_F(ComponentLifecycle, TheUpdateWalkSeesChangesMadeDuringItAllAlongALongList) {
    // Hooks wake, park and destroy components before and after themselves halfway through the walk of a
    // long list, a third of it parked; the destroy shifts every later component down one place at the
    // flush, and the frame after sees no change during its walk.
    constexpr int kCount = 150;
    std::vector<Node*> nodes;
    std::vector<LifecycleProbe*> probes;
    for (int i = 0; i < kCount; ++i) {
        nodes.push_back(&scene.CreateNode("n" + std::to_string(i)));
        probes.push_back(&nodes.back()->AddComponent<LifecycleProbe>(log, std::to_string(i)));
    }
    RunFrame(scene);
    // Parks 2, 5, 8 and so on up to 149, which is 50 of the 150. They have already started, so
    // waking one later needs no new start and it can update in the same walk.
    for (int i = 2; i < kCount; i += 3) {
        nodes[static_cast<std::size_t>(i)]->SetActive(false);
    }
    bool first = true;
    // From position 10 all three targets lie ahead: 71 is parked and must still update in this
    // walk, while 63 and 64 are live and must not.
    probes[10]->onUpdate = [&](float) {
        // Must run once only. Node 64 is freed at the end of this frame, so a second run would
        // follow a dangling pointer.
        if (std::exchange(first, false)) {
            nodes[71]->SetActive(true);
            nodes[63]->SetActive(false);
            scene.Destroy(*nodes[64]);
        }
    };
    // Wakes the very next component, the tightest case for a walk that looks ahead.
    probes[127]->onUpdate = [&](float) { probes[128]->GetNode().SetActive(true); };
    // Node 5 lies behind position 139, so the walk has already passed it and it first updates in
    // the next frame.
    probes[139]->onUpdate = [&](float) { nodes[5]->SetActive(true); };
    const auto updates = [&] {
        std::vector<std::string> found;
        for (const std::string& entry : TakeLog()) {
            if (entry.ends_with(".Update")) {
                // Drops the seven characters of ".Update", so "71.Update" becomes "71".
                found.push_back(entry.substr(0, entry.size() - 7));
            }
        }
        return found;
    };
    const auto expected = [&](bool withFive) {
        std::vector<std::string> labels;
        for (int i = 0; i < kCount; ++i) {
            // Of the 100 components never parked, 63 and 64 drop out while 71 and 128 join, so the
            // first frame expects 100 updates. The second adds 5 and expects 101.
            const bool live =
                (i % 3 != 2 && i != 63 && i != 64) || i == 71 || i == 128 || (withFive && i == 5);
            if (live) {
                labels.push_back(std::to_string(i));
            }
        }
        return labels;
    };
    // Throws away the updates of the first, undisturbed frame, which would otherwise be counted
    // below.
    TakeLog();
    RunFrame(scene);
    EXPECT_EQ(updates(), expected(false));
    RunFrame(scene);
    EXPECT_EQ(updates(), expected(true));
}

TEST_F(ComponentLifecycle, OnlyComponentsThatAskAreUpdated) {
    Node& node = scene.CreateNode("a");
    auto& quiet = node.AddComponent<LifecycleProbe>(log, "q", false);
    node.AddComponent<LifecycleProbe>(log, "u", true);
    RunFrame(scene);
    TakeLog();
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("u.Update"));
    // The probe answers true to MayWantFrame, so it was kept on the walk while quiet and the new
    // answer counts from the next frame. It was added first and therefore updates first.
    quiet.SetWantsUpdate(true);
    RunFrame(scene);
    EXPECT_THAT(TakeLog(), ElementsAre("q.Update", "u.Update"));
}

// A component that never wants updates when it starts is left off the walk for good.
struct StartsQuiet : Engine::Component {
    int updates = 0;
    bool wants = false;
    // MayWantFrame is not overridden here, unlike in LifecycleProbe, so nothing announces that
    // this answer can change.
    bool WantsFrame() const override { return wants; }
    void OnFrame(float) override { ++updates; }
};

TEST_F(ComponentLifecycle, AComponentQuietAtItsStartIsNeverAskedAgainUnlessItSaysItMayChange) {
    auto& quiet = scene.CreateNode("a").AddComponent<StartsQuiet>();
    RunFrame(scene);
    // The start has passed with the answer false, so this change comes too late and two further
    // frames bring no update.
    quiet.wants = true;
    RunFrame(scene);
    RunFrame(scene);
    EXPECT_EQ(quiet.updates, 0);
}

TEST_F(ComponentLifecycle, PauseAndQuitReachDisabledComponentsOfActiveNodes) {
    Node& node = scene.CreateNode("a");
    // Disabling a component stops its updates but not the application events; those depend on the
    // node being active.
    node.AddComponent<LifecycleProbe>(log, "a").SetEnabled(false);
    node.AddComponent<LifecycleProbe>(log, "b");
    TakeLog();
    scene.NotifyPause(true);
    scene.NotifyPause(false);
    scene.NotifyQuit();
    EXPECT_THAT(TakeLog(), ElementsAre("a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"));
}

TEST_F(ComponentLifecycle, HooksThatChangeTheirOwnStateStayConsistent) {
    // An OnEnable that deactivates its own node gets exactly one matching OnDisable.
    Node& node = scene.CreateNode("a");
    node.SetActive(false);
    auto& probe = node.AddComponent<LifecycleProbe>(log, "a");
    // The handler runs inside the SetActive(true) below, so the node is switched off while its
    // activation is still under way.
    probe.onEnable = [&] { node.SetActive(false); };
    node.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("a.OnCreate", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(node.ActiveInTree());

    // An OnRemove that destroys a sibling and adds a component to its dying node.
    Node& other = scene.CreateNode("other");
    other.AddComponent<LifecycleProbe>(log, "o");
    Node& dying = scene.CreateNode("dying");
    auto& killer = dying.AddComponent<LifecycleProbe>(log, "k");
    // Runs while the node is being torn down. The component added here is destroyed from birth, so
    // "late" never appears in the log, and the sibling's teardown nests after "k.OnRemove".
    killer.onDestroy = [&] {
        scene.Destroy(other);
        auto& late = dying.AddComponent<LifecycleProbe>(log, "late");
        EXPECT_TRUE(late.IsDestroyed());
    };
    TakeLog();
    scene.Destroy(dying);
    EXPECT_THAT(TakeLog(), ElementsAre("k.OnDisable", "k.OnRemove", "o.OnDisable", "o.OnRemove"));
    RunFrame(scene);
    // Only "a" is left. It is inactive, but still counts as a node.
    EXPECT_EQ(scene.NodeCount(), 1u);
}

struct Base : Component {};
struct Derived : Base {};

TEST(ComponentLookup, FindsSubclassesAndSkipsRemovedComponents) {
    Scene scene;
    Node& node = scene.CreateNode("a");
    auto& derived = node.AddComponent<Derived>();
    auto& base = node.AddComponent<Base>();
    // The derived component was added first and matches as a Base, so it wins over the exact type
    // added after it.
    EXPECT_EQ(node.GetComponent<Base>(), &derived);
    EXPECT_EQ(node.GetComponents<Base>(), (std::vector<Base*>{&derived, &base}));
    EXPECT_EQ(node.GetComponent<Derived>(), &derived);

    node.RemoveComponent(derived);
    EXPECT_TRUE(derived.IsDestroyed());
    EXPECT_TRUE(derived.Life().IsDead());
    // Removal hides the component from lookups at once, though it is freed only by the flush
    // below. That is why the removed object can still be queried just above.
    EXPECT_EQ(node.GetComponent<Base>(), &base);
    EXPECT_EQ(node.ComponentCount(), 1u);
    scene.FlushDestroyed();
    EXPECT_EQ(node.GetComponents<Base>(), (std::vector<Base*>{&base}));
    EXPECT_TRUE(node.RemoveComponent<Base>());
    // The first call removed the last match, so this one finds nothing and reports false.
    EXPECT_FALSE(node.RemoveComponent<Base>());
}

struct GlowSprite : SpriteRenderer {};

// The engine's own kinds are found without a dynamic_cast: each lookup must still see exactly the
// components of its kind, subclasses included, and skip removed ones.
TEST(ComponentLookup, EngineKindsFindTheirOwnAndNothingElse) {
    Scene scene;
    Node& node = scene.CreateNode("a");
    // Belongs to none of the engine's kinds and comes first, so a lookup that took the first
    // component unchecked would return it.
    auto& plain = node.AddComponent<Base>();
    auto& glow = node.AddComponent<GlowSprite>();
    auto& text = node.AddComponent<TextRenderer>("hi");
    auto& group = node.AddComponent<DrawGroup>();
    auto& box = node.AddComponent<TapBox>();
    auto& camera = node.AddComponent<Camera>();
    auto& sprite = node.AddComponent<SpriteRenderer>();
    EXPECT_EQ(node.GetComponent<SpriteRenderer>(), &glow);
    EXPECT_EQ(node.GetComponents<SpriteRenderer>(), (std::vector<SpriteRenderer*>{&glow, &sprite}));
    EXPECT_EQ(node.GetComponent<GlowSprite>(), &glow);
    EXPECT_EQ(node.GetComponent<const TextRenderer>(), &text);
    EXPECT_EQ(node.GetComponent<DrawGroup>(), &group);
    EXPECT_EQ(node.GetComponent<TapBox>(), &box);
    EXPECT_EQ(node.GetComponent<Camera>(), &camera);
    EXPECT_EQ(node.GetComponent<Base>(), &plain);
    // Looks up by a different base type. The cast gives the address of the AlphaTarget part of the
    // sprite, which need not equal the address of the whole object.
    EXPECT_EQ(node.GetComponent<AlphaTarget>(), static_cast<AlphaTarget*>(&glow));

    node.RemoveComponent(glow);
    node.RemoveComponent(text);
    EXPECT_EQ(node.GetComponent<SpriteRenderer>(), &sprite);
    EXPECT_EQ(node.GetComponent<TextRenderer>(), nullptr);
    // No flush has run since the removals, so the search below a node must also skip components
    // that are dead but not yet freed.
    EXPECT_EQ(node.FindAllInChildren<SpriteRenderer>(), (std::vector<SpriteRenderer*>{&sprite}));
    Node& other = scene.CreateNode("b");
    other.AddComponent<Base>();
    EXPECT_EQ(other.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(other.GetComponent<Camera>(), nullptr);
}

TEST(ComponentLookup, InChildrenAndInParentHonourInactiveNodes) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& off = scene.CreateNode("off", &root);
    Node& offChild = scene.CreateNode("offChild", &off);
    Node& on = scene.CreateNode("on", &root);
    off.SetActive(false);
    auto& hidden = offChild.AddComponent<Base>();
    auto& shown = on.AddComponent<Base>();

    EXPECT_EQ(root.FindInChildren<Base>(), &shown);
    // Asking for inactive nodes too gives the component on "offChild", although "on" is nearer the
    // root: the search goes down one branch before it turns to the next sibling.
    EXPECT_EQ(root.FindInChildren<Base>(true), &hidden);
    EXPECT_EQ(root.FindAllInChildren<Base>(), (std::vector<Base*>{&shown}));
    EXPECT_EQ(root.FindAllInChildren<Base>(true), (std::vector<Base*>{&hidden, &shown}));
    // The search starts at an inactive node, so nothing below it counts, even though "offChild"
    // has its own flag on.
    EXPECT_EQ(off.FindInChildren<Base>(), nullptr);

    auto& rootOwn = root.AddComponent<Base>();
    EXPECT_EQ(root.FindInChildren<Base>(), &rootOwn);           // self first
    // Upwards, inactive nodes are accepted by default, the reverse of the downward search:
    // "offChild" is inactive in the tree here.
    EXPECT_EQ(offChild.GetComponentInParent<Base>(), &hidden);  // self first
    offChild.RemoveComponent(hidden);
    EXPECT_EQ(offChild.GetComponentInParent<Base>(), &rootOwn);
    EXPECT_EQ(offChild.GetComponentInParent<Base>(false), &rootOwn);
    off.AddComponent<Base>();
    EXPECT_EQ(offChild.GetComponentInParent<Base>(false), &rootOwn);  // skips the inactive parent
}

}  // namespace
}  // namespace Engine
