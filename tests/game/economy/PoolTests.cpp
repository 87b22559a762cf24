/*
 * Checks the generic pool on a bare scene, without the game. Objects are made from a template only
 * when none is waiting, handed out active, and on return switched off, put back under the
 * container and queued in order. The pool also has to cope with what callers do to its objects:
 * destroy them while they wait, return them twice, or return ones it never made. Reset must reach
 * objects still in use as well as waiting ones.
 */
#include "game/core/Pool.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Core {
namespace {

struct Pooled : Engine::Component {};

struct PoolTest : ::testing::Test {
    // The order of the members matters, since each is built from the ones above it: the scene
    // comes from the platform, the container from the scene, and the pool keeps a pointer to the
    // container.
    Headless::HeadlessPlatform platform;
    Engine::Scene& scene = platform.App().GetScene();
    Engine::Node& container = scene.CreateNode("Container");
    Pool<Pooled> pool{[](Engine::Scene& s, Engine::Node* parent) -> Engine::Node& {
                          Engine::Node& node = s.CreateNode("Pooled", parent);
                          node.AddComponent<Pooled>();
                          return node;
                      },
                      &container};

    // A reference yields null after its node is destroyed, so tests take one beforehand and do not
    // look through an old component pointer.
    static bool IsAlive(const Engine::Ref<Engine::Node>& node) { return node.Get() != nullptr; }
};

TEST_F(PoolTest, MakesObjectsOnlyWhenNoneIsWaiting) {
    Pooled* first = pool.Get();
    Pooled* second = pool.Get();
    ASSERT_NE(first, second);
    EXPECT_EQ(pool.CreatedCount(), 2);
    EXPECT_EQ(pool.ActiveCount(), 2u);

    // The order of the returns decides the order of the next two objects, because the queue serves
    // the longest waiting one first.
    pool.ReturnObject(first);
    pool.ReturnObject(second);
    EXPECT_EQ(pool.QueuedCount(), 2u);
    EXPECT_FALSE(first->GetNode().ActiveFlag());

    Pooled* third = pool.Get();
    Pooled* fourth = pool.Get();
    EXPECT_EQ(pool.CreatedCount(), 2);
    EXPECT_EQ(third, first);  // first returned, first handed out again
    EXPECT_EQ(fourth, second);
    EXPECT_TRUE(third->GetNode().ActiveFlag());
}

TEST_F(PoolTest, PlacesAndParentsWhatItHandsOutAndTakesItBackUnderTheContainer) {
    Engine::Node& holder = scene.CreateNode("Holder");
    holder.SetPosition({10.0f, 0.0f, 0.0f});

    Pooled* loose = pool.Get(Engine::Vector3(1.0f, 2.0f, 0.0f), Engine::Vector3(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(loose->GetNode().Parent(), &container);
    EXPECT_EQ(loose->GetNode().Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(loose->GetNode().LocalEulerAngles(), Engine::Vector3(0.0f, 0.0f, 90.0f));

    // The position is in world space. Under a holder at x = 10 the node must still stand at x = 3,
    // so its local x has to be -7.
    Pooled* held = pool.Get(Engine::Vector3(3.0f, 4.0f, 0.0f), std::nullopt, &holder);
    EXPECT_EQ(held->GetNode().Parent(), &holder);
    EXPECT_EQ(held->GetNode().Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));

    // Returning moves the object from the holder back to the container, so it no longer depends on
    // the holder's life.
    pool.ReturnObject(held);
    EXPECT_EQ(held->GetNode().Parent(), &container);
    EXPECT_FALSE(held->GetNode().ActiveInTree());
    // Nothing given: the place and parent it had stay.
    Pooled* again = pool.Get();
    EXPECT_EQ(again, held);
    EXPECT_EQ(again->GetNode().Parent(), &container);
    EXPECT_EQ(again->GetNode().Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));
}

TEST_F(PoolTest, ADestroyedWaitingObjectIsSkippedWithoutLosingTheOthers) {
    Pooled* a = pool.Get();
    Pooled* b = pool.Get();
    Pooled* c = pool.Get();
    const Engine::Ref<Engine::Node> bNode(&b->GetNode());
    const Engine::Ref<Engine::Node> cNode(&c->GetNode());
    // The queue is now a, b, c. The object at its head is then destroyed, so the next Get meets a
    // dead entry first.
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    pool.ReturnObject(c);
    scene.Destroy(a->GetNode());

    // The dead entry is logged and dropped, and the search goes on to b. The count of three below
    // shows that no replacement was made.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_TRUE(platform.HasLogLine("pool peak was null"));
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.CreatedCount(), 3);

    // The survivors are still the pool's: Reset destroys them.
    pool.Reset();
    EXPECT_FALSE(IsAlive(bNode));
    EXPECT_FALSE(IsAlive(cNode));
}

TEST_F(PoolTest, ASecondReturnDoesNotQueueTheObjectTwice) {
    Pooled* a = pool.Get();
    pool.ReturnObject(a);
    pool.ReturnObject(a);
    EXPECT_EQ(pool.QueuedCount(), 1u);
    // Had the object been queued twice, both calls would return it and two users would share one
    // node.
    Pooled* first = pool.Get();
    Pooled* second = pool.Get();
    EXPECT_NE(first, second);
}

TEST_F(PoolTest, ReturnsOfNothingOfTheDeadAndOfStrangersAreIgnored) {
    Pooled* dead = pool.Get();
    scene.Destroy(dead->GetNode());
    pool.ReturnObject(dead);
    pool.ReturnObject(nullptr);
    Engine::Node& stranger = scene.CreateNode("Stranger");
    // This component has the right type but was not handed out by the pool. It must stay active
    // and without a parent, not be pulled under the container.
    pool.ReturnObject(&stranger.AddComponent<Pooled>());
    EXPECT_EQ(pool.QueuedCount(), 0u);
    EXPECT_TRUE(stranger.ActiveFlag());
    EXPECT_EQ(stranger.Parent(), nullptr);
}

TEST_F(PoolTest, ResetDestroysWaitingAndHandedOutObjectsWhereverTheyAre) {
    Engine::Node& holder = scene.CreateNode("Holder");
    Pooled* waiting = pool.Get();
    const Engine::Ref<Engine::Node> waitingNode(&waiting->GetNode());
    // Handed out under a foreign parent and never returned, so Reset can find it only by keeping
    // track of objects in use, not by clearing the container.
    const Engine::Ref<Engine::Node> heldNode(&pool.Get(std::nullopt, std::nullopt, &holder)->GetNode());
    pool.ReturnObject(waiting);

    pool.Reset();
    EXPECT_FALSE(IsAlive(waitingNode));
    EXPECT_FALSE(IsAlive(heldNode));
    EXPECT_EQ(pool.QueuedCount(), 0u);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.ResetCount(), 1);
    pool.Get();
    // The count of made objects runs on across a Reset: two before it and one after, since nothing
    // was left to reuse.
    EXPECT_EQ(pool.CreatedCount(), 3);
}

TEST_F(PoolTest, APoolThatCannotMakeItsKindRefuses) {
    const Engine::Scene::NodeTemplate bare = [](Engine::Scene& s, Engine::Node* parent) -> Engine::Node& {
        return s.CreateNode("Bare", parent);
    };
    // All three pools can be constructed; the refusal comes only from Get. The first has no
    // template, the second no container, and the third makes a node that lacks the Pooled
    // component.
    Pool<Pooled> noTemplate({}, &container);
    Pool<Pooled> noContainer(bare, nullptr);
    Pool<Pooled> wrongTemplate(bare, &container);
    EXPECT_FALSE(noTemplate.HasTemplate());
    EXPECT_THROW(noTemplate.Get(), std::logic_error);
    EXPECT_THROW(noContainer.Get(), std::logic_error);
    EXPECT_THROW(wrongTemplate.Get(), std::logic_error);
}

}  // namespace
}  // namespace Core
