/*
 * Checks how the manager finds, counts and kills its tweens, from outside and from callbacks
 * running within Update. Tweens from Make log their completion and their kill under a name, so the
 * shared list shows which tweens ended, how and in what order. The last tests re-enter the manager
 * during a pass, where changes to its list and nested updates need care.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/FakeTransform.h"

namespace Engine {
namespace {

using Testing::FakeTransform;

class TweenManagerTest : public ::testing::Test {
protected:
    // The id is what the manager looks up, while name only labels the log, so tweens sharing an id
    // can still be told apart.
    TweenHandle Make(std::string id, std::string name) {
        TweenHandle tween = tweens.MoveLocal(node, {10, 0, 0}, 1.0f);
        tween->SetId(std::move(id))
            .OnComplete([this, name] { calls.push_back(name + " complete"); })
            .OnKill([this, name] { calls.push_back(name + " kill"); });
        return tween;
    }

    TweenManager tweens;
    FakeTransform node;
    std::vector<std::string> calls;
};

TEST_F(TweenManagerTest, KillByIdTouchesOnlyThatIdAndCounts) {
    Make("pop", "p1");
    // Still in its 3 s delay when the kill comes, yet it counts as tweening, is killed and is
    // included in the returned 2.
    Make("pop", "p2")->SetDelay(3.0f);
    TweenHandle other = Make("other", "o");
    tweens.Update(0.25f);
    EXPECT_TRUE(tweens.IsTweening("pop"));
    EXPECT_EQ(tweens.Kill("pop"), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1 kill", "p2 kill"}));
    EXPECT_FALSE(tweens.IsTweening("pop"));
    EXPECT_TRUE(tweens.IsTweening("other"));
    EXPECT_EQ(tweens.Kill("missing"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);

    calls.clear();
    // With true the tween first jumps to its end and completes, and only then reports the kill.
    EXPECT_EQ(tweens.Kill("other", true), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"o complete", "o kill"}));
    EXPECT_EQ(node.local, Vector3(10, 0, 0));
}

TEST_F(TweenManagerTest, KillAllWithAndWithoutCompletions) {
    Make("a", "a");
    Make("b", "b")->SetDelay(1.0f);
    tweens.KillAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);

    calls.clear();
    Make("a", "a");
    Make("b", "b");
    // Each tween completes and dies before the next one is handled; the completions are not run as
    // a separate round.
    tweens.KillAll(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a complete", "a kill", "b complete", "b kill"}));
}

TEST_F(TweenManagerTest, ActiveCountCountsWaitingAndPlayingTopLevelTweens) {
    Make("", "playing");
    Make("", "waiting")->SetDelay(10.0f);
    // Even with zero duration it counts as active until an update plays it. That update brings the
    // count from 3 to 2, and "playing" ends at 1 s, leaving the waiting one.
    tweens.MoveLocal(node, {}, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 3);
    tweens.Update(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 2);
    tweens.Update(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenManagerTest, KillByIdInsideUpdateIsSafeForTweensMadeInTheSamePass) {
    TweenHandle made;
    // Adds to the manager's list and kills from it, including the running tween itself, while
    // Update is walking that list. The handle keeps made readable after its kill.
    Make("", "first")->OnUpdate([&] {
        made = Make("fresh", "fresh");
        EXPECT_EQ(tweens.Kill("fresh"), 1);  // made this pass, killed before it ever plays
        tweens.KillAll();
    });
    tweens.Update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh kill", "first kill"}));
    EXPECT_FALSE(made->IsStarted());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, UpdateFromInsideUpdateIsIgnored) {
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    TweenHandle tween = tweens.MoveLocalX(node, 10, 1);
    // Were the nested call obeyed, x would go beyond 2.5. It is dropped with one warning, and the
    // outer pass finishes normally.
    tween->SetEase(Ease::Linear).OnUpdate([&] { tweens.Update(0.5f); });
    tweens.Update(0.25f);
    Log::SetSink(previous);
    EXPECT_FLOAT_EQ(node.local.x, 2.5f);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace Engine
