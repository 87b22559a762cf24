/*
 * Follows single tweens through delay, play, completion and kill by feeding a manager fixed deltas
 * and logging their callbacks. A log entry holds the node's value at the moment of the call, so it
 * shows both the order of callbacks and what had been written by then. Write counts on the fake
 * node reveal updates that should not have happened. Later tests destroy targets, or kill and
 * create tweens from within callbacks, to pin down what a running pass may still touch.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/FakeAlpha.h"
#include "engine/tween/FakeTransform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using Testing::FakeTransform;

// The callbacks set by MoveX capture this and read node when they run, so the tweens must not be
// updated once the fixture is gone.
class TweenTest : public ::testing::Test {
protected:
    // A linear move of node.local.x from 0 to 10 over `duration`, recording its callbacks.
    TweenHandle MoveX(float duration) {
        TweenHandle tween = tweens.MoveLocalX(node, 10.0f, duration);
        // The value is read inside the callback, so "complete 10.000000" proves that the end value
        // was written before OnComplete ran.
        tween->SetEase(Ease::Linear)
            .OnUpdate([this] { calls.push_back("update " + std::to_string(node.local.x)); })
            .OnComplete([this] { calls.push_back("complete " + std::to_string(node.local.x)); })
            .OnKill([this] { calls.push_back("kill"); });
        return tween;
    }

    TweenManager tweens;
    FakeTransform node;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, PlaysWithTheDefaultEaseAndCompletesAfterItsEndValues) {
    TweenHandle tween = tweens.MoveLocal(node, {10, 20, 0}, 1.0f);
    EXPECT_EQ(tween->GetEase(), Ease::Default);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Update(0.5f);
    // The default ease has covered three quarters of the way at half time: 7.5 of 10 and 15 of 20.
    // A linear move would be at 5 and 10.
    EXPECT_FLOAT_EQ(node.local.x, 7.5f);
    EXPECT_FLOAT_EQ(node.local.y, 15.0f);
    EXPECT_TRUE(tween->IsActive());

    tweens.Update(0.5f);
    EXPECT_EQ(node.local, Vector3(10, 20, 0));
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Taken after completion, so the next update can show that a finished tween no longer writes
    // to its target.
    const int writes = node.writes;
    tweens.Update(0.5f);
    EXPECT_EQ(node.writes, writes);
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnce) {
    MoveX(1.0f);
    tweens.Update(0.5f);
    // Reaches 1.2 s of a 1 s tween. The excess is cut off at the end value, and the third update
    // adds no call.
    tweens.Update(0.7f);
    tweens.Update(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 5.000000", "update 10.000000", "complete 10.000000",
                                               "kill"}));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    TweenHandle tween = MoveX(1.0f);
    tween->SetDelay(1.0f);
    tweens.Update(0.5f);
    EXPECT_FALSE(tween->IsStarted());
    EXPECT_EQ(node.writes, 0);
    EXPECT_TRUE(calls.empty());
    node.local.x = 4.0f;   // the game moves the node while the tween waits
    tweens.Update(0.75f);  // 0.25 s of play after the delay
    // The tween runs from 4, not from the 0 it was created at: 0.5 + 0.75 s less the 1 s delay
    // leaves 0.25 s, so x is 5.5.
    EXPECT_FLOAT_EQ(node.local.x, 4.0f + 6.0f * 0.25f);
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(node.local.x, 10.0f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    // No time at all, a typical frame and a long step must all give the same single update,
    // completion and kill.
    for (float delta : {0.0f, 0.016f, 3.0f}) {
        calls.clear();
        node.local = {};
        TweenHandle tween = MoveX(0.0f);
        // Creating the tween runs nothing, so callbacks can still be attached before the first
        // update.
        EXPECT_TRUE(calls.empty());
        tweens.Update(delta);
        EXPECT_EQ(node.local.x, 10.0f) << delta;
        EXPECT_TRUE(tween->IsComplete()) << delta;
        EXPECT_EQ(calls, (std::vector<std::string>{"update 10.000000", "complete 10.000000", "kill"}))
            << delta;
    }
    // With a delay it completes on the update that passes the delay.
    TweenHandle delayed = MoveX(0.0f);
    delayed->SetDelay(0.5f);
    node.local = {};
    tweens.Update(0.25f);
    EXPECT_EQ(node.local.x, 0.0f);
    tweens.Update(0.25f);
    EXPECT_EQ(node.local.x, 10.0f);
    EXPECT_TRUE(delayed->IsComplete());
}

TEST_F(TweenTest, TimeScaleChangedMidPlayEndsEarlierByTheRightAmount) {
    TweenHandle tween = MoveX(2.0f);
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(node.local.x, 5.0f);
    tween->SetTimeScale(2.0f);  // the remaining second of tween time now takes half a second
    // 0.25 s at scale 2 adds 0.5 s of tween time: 1.5 of 2 s, so x is 7.5. The new scale applies
    // from now on and does not stretch the second already played.
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(node.local.x, 7.5f);
    EXPECT_FALSE(tween->IsComplete());
    tweens.Update(0.25f);
    EXPECT_TRUE(tween->IsComplete());

    TweenHandle frozen = MoveX(1.0f);
    // A scale of zero stops the tween's time without ending it, so it stays active however long
    // the update. Negative scales are clamped to zero, so a tween cannot run backwards.
    frozen->SetTimeScale(0.0f);
    node.local = {};
    tweens.Update(5.0f);
    EXPECT_EQ(node.local.x, 0.0f);
    EXPECT_TRUE(frozen->IsActive());
    frozen->SetTimeScale(-3.0f);
    EXPECT_EQ(frozen->TimeScale(), 0.0f);
}

TEST_F(TweenTest, KillWithoutCompleteNeverRunsTheCompletion) {
    TweenHandle tween = MoveX(1.0f);
    tweens.Update(0.5f);
    tween->Kill();
    // The first kill is final: asking for completion afterwards neither moves the node from 5 nor
    // logs anything.
    tween->Kill(true);  // already dead: nothing more happens
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(node.local.x, 5.0f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_EQ(calls, (std::vector<std::string>{"update 5.000000", "kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteAppliesTheEndValuesFirst) {
    TweenHandle playing = MoveX(1.0f);
    tweens.Update(0.5f);
    // The jump to the end runs the completion and the kill but no OnUpdate, hence no "update
    // 10.000000" in the log.
    playing->Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 5.000000", "complete 10.000000", "kill"}));
    EXPECT_TRUE(playing->IsComplete());
    EXPECT_FALSE(playing->IsActive());

    // Still in its delay: it starts (reads its start values) and jumps to the end at once.
    calls.clear();
    node.local.x = 3.0f;
    TweenHandle waiting = tweens.MoveLocal(node, {1, 2, 3}, 1.0f);
    waiting->SetDelay(5.0f).OnComplete(
        [this] { calls.push_back("complete " + std::to_string(node.local.z)); });
    // Neither the 5 s delay nor the missing first update matters. This tween has no OnKill, so the
    // completion is its only entry.
    waiting->Kill(true);
    EXPECT_EQ(node.local, Vector3(1, 2, 3));
    EXPECT_EQ(calls, (std::vector<std::string>{"complete 3.000000"}));
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    TweenHandle tween = MoveX(1.0f);
    tween->SetAutoKill(false).SetId("kept");
    tweens.Update(1.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"update 10.000000", "complete 10.000000"}));
    tweens.Update(1.0f);
    EXPECT_EQ(calls.size(), 2u);
    // IsTweening sees only active tweens, but Kill also reaches a completed one that was kept. It
    // runs OnKill and returns 1; after that the id is gone and the result is 0.
    EXPECT_FALSE(tweens.IsTweening("kept"));
    EXPECT_EQ(tweens.Kill("kept"), 1);
    EXPECT_EQ(calls.back(), "kill");
    EXPECT_EQ(tweens.Kill("kept"), 0);
}

TEST_F(TweenTest, DeadTargetStopsQuietly) {
    TweenHandle tween = MoveX(1.0f);
    tweens.Update(0.25f);
    const std::vector<std::string> before = calls;
    const int writes = node.writes;
    // Ends the life token but keeps the object, so its write count can still be read. The tween is
    // inactive at once, before the manager has had an update to drop it.
    node.life.End();
    EXPECT_FALSE(tween->IsActive());
    tweens.Update(0.25f);
    tweens.Update(1.0f);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(node.writes, writes);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_FALSE(tween->IsComplete());
    // Even an explicit kill with completion stays silent, since callbacks may rely on the target
    // that is gone.
    tween->Kill(true);
    tween->Kill();
    EXPECT_EQ(calls, before);
    EXPECT_EQ(node.writes, writes);

    // Killed after its target died but before the next update: still quiet.
    FakeTransform other;
    int callbacks = 0;
    TweenHandle late = tweens.MoveLocal(other, {1, 1, 1}, 1.0f);
    late->OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    tweens.Update(0.25f);
    other.life.End();
    // No update has noticed the death yet, so Kill itself has to check the target before running
    // callbacks.
    late->Kill();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouched) {
    // Under the address sanitizer any read or write of a freed target fails this test.
    auto updated = std::make_unique<FakeTransform>();
    auto killed = std::make_unique<FakeTransform>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    tweens.MoveLocal(*updated, {1, 1, 1}, 1.0f)->OnComplete(count).OnKill(count).OnUpdate(count);
    tweens.Scale(*updated, 2.0f, 1.0f)->SetDelay(0.5f).OnKill(count);
    // The temporary owner dies at the end of this statement, so this fade has lost its target
    // before its first update.
    tweens.Fade(*std::make_unique<Testing::FakeAlpha>(), 0.0f, 1.0f);
    tweens.CubicPath(*killed, {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 1.0f)->OnComplete(count).OnKill(count);
    tweens.Update(0.25f);
    // The update above ran OnUpdate while the target was alive. Only calls made after the targets
    // are freed should count.
    callbacks = 0;
    updated.reset();
    killed.reset();
    tweens.Kill("", true);  // every tween here has the empty id
    tweens.Update(1.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TweenMadeInsideACallbackStartsOnTheNextUpdate) {
    FakeTransform other;
    TweenHandle follow;
    // Replaces the completion logged by MoveX. The new tween is added while Update is running and
    // must wait for the next pass, so it does not receive this pass's 0.5 s.
    MoveX(0.5f)->OnComplete([&] {
        follow = tweens.MoveLocalX(other, 10.0f, 1.0f);
        follow->SetEase(Ease::Linear);
    });
    tweens.Update(0.5f);
    ASSERT_TRUE(follow);
    EXPECT_FALSE(follow->IsStarted());
    EXPECT_EQ(other.writes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Update(0.5f);
    // Half of its 1 s move: the first delta it sees is this one.
    EXPECT_FLOAT_EQ(other.local.x, 5.0f);
}

TEST_F(TweenTest, CallbacksMayKillThemselvesOthersAndByIdDuringUpdate) {
    FakeTransform b;
    FakeTransform c;
    int bCompletions = 0;
    int cCompletions = 0;
    // Played before the killer in this pass, so it is killed after having moved, whereas b is
    // killed before its turn and is never written.
    TweenHandle cTween = tweens.MoveLocalX(c, 5.0f, 1.0f);  // before the killer in the list
    cTween->SetId("c").OnComplete([&] { ++cCompletions; });
    TweenHandle killer = MoveX(1.0f);
    TweenHandle bTween = tweens.MoveLocalX(b, 5.0f, 1.0f);  // after the killer
    bTween->OnComplete([&] { ++bCompletions; });
    killer->OnUpdate([&] {
        bTween->Kill();
        EXPECT_EQ(tweens.Kill("c"), 1);
        // Kills the tween whose callback is running. Its step must end there, without going on to
        // complete.
        killer->Kill();
    });
    tweens.Update(0.5f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_FALSE(killer->IsActive());
    EXPECT_FALSE(bTween->IsActive());
    EXPECT_FALSE(cTween->IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    tweens.Update(1.0f);
    EXPECT_EQ(bCompletions + cCompletions, 0);
}

TEST_F(TweenTest, KillWithCompleteFromItsOwnCallbackCompletesOnce) {
    TweenHandle tween = MoveX(1.0f);
    // Takes the place of the OnUpdate set by MoveX, so the log shows a plain "update".
    tween->OnUpdate([&] {
        calls.push_back("update");
        // Completes from a quarter of the way: the node jumps to 10, and neither the rest of this
        // step nor the next update may complete it again.
        tween->Kill(true);
    });
    tweens.Update(0.25f);
    tweens.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete 10.000000", "kill"}));
}

TEST_F(TweenTest, ValueTweenCallsBackFromStartToEnd) {
    struct ValueCase {
        double from;
        double to;
    };
    // Rising, falling and fractional ranges. From 5 to -5 the first quarter gives 2.5 and the half
    // gives 0.
    for (const ValueCase c : {ValueCase{0.0, 100.0}, ValueCase{5.0, -5.0}, ValueCase{0.1, 0.3}}) {
        std::vector<double> values;
        TweenHandle tween = tweens.Value(c.from, c.to, 1.0f, [&](double v) { values.push_back(v); });
        tween->SetEase(Ease::Linear);
        for (int i = 0; i < 4; ++i) {
            tweens.Update(0.25f);
        }
        // One call for each update, the last included, with no extra call at the start.
        ASSERT_EQ(values.size(), 4u);
        EXPECT_DOUBLE_EQ(values[0], c.from + (c.to - c.from) * 0.25);
        EXPECT_DOUBLE_EQ(values[1], (c.from + c.to) / 2.0);
        // Compared exactly: from + (to - from) can round differently from to in binary, so the
        // last call must pass to itself.
        EXPECT_EQ(values.back(), c.to);
        EXPECT_TRUE(tween->IsComplete());
    }
}

}  // namespace
}  // namespace Engine
