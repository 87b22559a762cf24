/*
 * Steps sequences through hand-picked time deltas and checks node positions, write counts and the
 * order in which callbacks fire. The fixture owns the manager, three fake nodes and one list of
 * names that its helper callbacks append to, so that list is the event log across tweens,
 * callbacks and sequences. Build lays out a 2.5-second timeline that several tests then step, jump
 * over, kill or complete. Items have to be added before a sequence first updates, and a tween has
 * to be handed over before it has played on its own.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/FakeTransform.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using Testing::FakeTransform;

// Members are destroyed in reverse order, so the nodes go before the manager whose tweens target
// them. The helper callbacks capture this and may run only while the fixture lives.
class SequenceTest : public ::testing::Test {
protected:
    // A linear single-axis move that records its completion by name.
    TweenHandle MoveX(FakeTransform& node, float end, float duration, std::string name) {
        TweenHandle tween = tweens.MoveLocalX(node, end, duration);
        // The name is captured by value because the callback runs long after this parameter is
        // gone.
        tween->SetEase(Ease::Linear).OnComplete([this, name] { calls.push_back(name); });
        return tween;
    }

    // Moves y alone, so Build can put it on node a, whose x has already finished, and a test can
    // tell the two moves apart.
    TweenHandle MoveY(FakeTransform& node, float end, float duration, std::string name) {
        TweenHandle tween = tweens.MoveLocalY(node, end, duration);
        tween->SetEase(Ease::Linear).OnComplete([this, name] { calls.push_back(name); });
        return tween;
    }

    // Fits timeline callbacks as well as OnComplete and OnKill, so all of them write to the same
    // ordered log.
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    // a: x over [0, 1] and y over [2, 2.5]; b: x over [0, 0.5]; c: x over [1.5, 2.5] after an interval;
    // callbacks "mid" at 0.75 and "end" at 2.5.
    std::shared_ptr<Sequence> Build() {
        // Append places an item at the current end and Join at the start of the item appended
        // before it. So a runs from 0 to 1, b joins it at 0, the interval moves the end to 1.5 and
        // c takes it to 2.5. The two inserts use absolute times, and aY ends at 2 + 0.5 = 2.5, so
        // the duration stays 2.5.
        auto sequence = tweens.Sequence();
        sequence->Append(MoveX(a, 10, 1, "a"))
            .Join(MoveX(b, 10, 0.5f, "b"))
            .AppendInterval(0.5f)
            .Append(MoveX(c, 10, 1, "c"))
            .AppendCallback(Record("end"))
            .InsertCallback(0.75f, Record("mid"))
            .Insert(2.0f, MoveY(a, 5, 0.5f, "aY"));
        // The sequence's own completion must come after its items, which is why "sequence" is last
        // in the expected logs.
        sequence->OnComplete(Record("sequence"));
        return sequence;
    }

    TweenManager tweens;
    FakeTransform a;
    FakeTransform b;
    FakeTransform c;
    std::vector<std::string> calls;
};

// The expected state once the timeline has reached time. The calls are the whole log since the
// start, not just what the last step added.
struct Sample {
    float time;
    float ax;
    float ay;
    float bx;
    float cx;
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, ItemsPlayAtTheirPlacesOnTheTimeline) {
    auto sequence = Build();
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    // Four tweens were created, but their sequence now owns them and it alone counts as active.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // At 2.25, c is 0.75 s into its second (7.5) and aY 0.25 s into its half second (2.5). At 2.5
    // several things coincide: tweens that end there complete before the "end" callback runs,
    // although "end" was added before aY.
    const Sample samples[] = {
        {0.25f, 2.5f, 0, 5, 0, {}},
        {0.5f, 5, 0, 10, 0, {"b"}},
        {0.75f, 7.5f, 0, 10, 0, {"b", "mid"}},
        {1.0f, 10, 0, 10, 0, {"b", "mid", "a"}},
        {1.5f, 10, 0, 10, 0, {"b", "mid", "a"}},
        {1.75f, 10, 0, 10, 2.5f, {"b", "mid", "a"}},
        {2.25f, 10, 2.5f, 10, 7.5f, {"b", "mid", "a"}},
        {2.5f, 10, 5, 10, 10, {"b", "mid", "a", "c", "aY", "end", "sequence"}},
    };
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Turns absolute times into deltas. All the times are multiples of 0.25, exact in a float,
        // so the steps land right on the boundaries at 0.5, 0.75, 1 and 1.5.
        tweens.Update(s.time - now);
        now = s.time;
        EXPECT_FLOAT_EQ(a.local.x, s.ax) << "at " << s.time;
        EXPECT_FLOAT_EQ(a.local.y, s.ay) << "at " << s.time;
        EXPECT_FLOAT_EQ(b.local.x, s.bx) << "at " << s.time;
        EXPECT_FLOAT_EQ(c.local.x, s.cx) << "at " << s.time;
        EXPECT_EQ(calls, s.calls) << "at " << s.time;
    }
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// One step of 10 s passes all the stops of a 2.5 s timeline, and the log must still match the one
// from small steps.
TEST_F(SequenceTest, OneBigStepStillRunsEverythingInTimelineOrder) {
    auto sequence = Build();
    tweens.Update(10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "mid", "a", "c", "aY", "end", "sequence"}));
    EXPECT_EQ(a.local, Vector3(10, 5, 0));
    EXPECT_EQ(c.local.x, 10.0f);
}

TEST_F(SequenceTest, ChildrenReadTheirStartValuesWhenTheTimelineReachesThem) {
    auto sequence = tweens.Sequence();
    sequence->Append(MoveX(a, 10, 1, "first")).Append(MoveX(a, 20, 1, "second"));
    tweens.Update(1.5f);  // jumps over the first end: the second must start from 10, not 0
    // Half way from 10 to 20. A start value of 0, read when the sequence was built, would give 10
    // instead.
    EXPECT_FLOAT_EQ(a.local.x, 15.0f);

    auto later = tweens.Sequence();
    later->AppendInterval(1.0f).Append(MoveX(b, 10, 1, "b"));
    tweens.Update(0.5f);
    EXPECT_EQ(b.writes, 0);
    // Moved during the interval, so b must run from 4 to 10: half a second in, that is 4 + 6 * 0.5
    // = 7.
    b.local.x = 4.0f;
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(b.local.x, 7.0f);
}

TEST_F(SequenceTest, ChildrenBelongToTheSequence) {
    TweenHandle child = MoveX(a, 10, 1, "a");
    // Inside a sequence a child cannot be replayed, so it dies on completion whatever its auto-kill.
    child->SetId("child").SetAutoKill(false).OnKill(Record("a kill"));
    auto sequence = tweens.Sequence();
    sequence->AppendInterval(1.0f).Append(child);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // Ids are looked up among the manager's own tweens, so a child can be neither found nor killed
    // by id from outside.
    EXPECT_FALSE(tweens.IsTweening("child"));
    EXPECT_EQ(tweens.Kill("child"), 0);
    tweens.Update(0.5f);
    EXPECT_EQ(a.writes, 0);  // does not play on its own
    // The timeline is now at 1.5, half a second past the interval, which puts the child at 5.
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(a.local.x, 5.0f);
    tweens.Update(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a kill"}));
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(SequenceTest, TheSequencesDelayAndTimeScaleDriveItsChildren) {
    auto sequence = tweens.Sequence();
    sequence->Append(MoveX(a, 10, 1, "a"));
    sequence->SetDelay(1.0f);
    sequence->SetTimeScale(2.0f);
    tweens.Update(0.25f);  // the delay is sequence time too: half of it has passed
    EXPECT_EQ(a.writes, 0);
    // 0.75 s of real time at scale 2 is 1.5 s of sequence time: 1 s of delay and half of the move.
    // Back at scale 1, the next 0.25 s adds only a quarter, giving 7.5.
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(a.local.x, 5.0f);
    sequence->SetTimeScale(1.0f);
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(a.local.x, 7.5f);
    tweens.Update(0.25f);
    EXPECT_TRUE(sequence->IsComplete());
}

// The outer timeline is an interval up to 0.5, inner until 1.75 (0.25 delay plus 1 s of move),
// then b until 2.75. At time scale 2 each real second covers two of these.
TEST_F(SequenceTest, SequencesNest) {
    auto inner = tweens.Sequence();
    auto outer = tweens.Sequence();
    outer->AppendInterval(0.5f).Append(inner).Append(MoveX(b, 10, 1, "b"));
    // Filled after being appended, with its own delay: the layout is redone when the outer one starts.
    inner->Append(MoveX(a, 10, 1, "a")).AppendCallback(Record("inner end"));
    inner->SetDelay(0.25f).OnComplete(Record("inner"));
    outer->OnComplete(Record("outer"));
    outer->SetTimeScale(2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1);

    tweens.Update(0.25f);  // outer at 0.5: inner waits out its delay
    EXPECT_EQ(a.writes, 0);
    tweens.Update(0.375f);  // outer at 1.25: a half way
    EXPECT_FLOAT_EQ(a.local.x, 5.0f);
    tweens.Update(0.375f);  // outer at 2.0: inner done at 1.75, b a quarter in
    EXPECT_FLOAT_EQ(a.local.x, 10.0f);
    EXPECT_FLOAT_EQ(b.local.x, 2.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner end", "inner"}));
    // Asked for only after the start, when the layout includes what was added to inner after it
    // was appended.
    EXPECT_FLOAT_EQ(outer->Duration(), 2.75f);
    tweens.Update(0.375f);  // outer at 2.75
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner end", "inner", "b", "outer"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildrenWithoutCompletions) {
    auto sequence = Build();
    int kills = 0;
    sequence->OnKill([&] { ++kills; });
    tweens.Update(0.25f);
    // The kill freezes a at 2.5 and leaves c unwritten. Only the sequence's OnKill fires, once,
    // and no completion runs.
    sequence->Kill();
    tweens.Update(5.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(a.local.x, 2.5f);
    EXPECT_EQ(c.writes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
    auto sequence = Build();
    tweens.Update(0.25f);
    // Completing by kill plays the remaining 2.25 s through the same stops, so the log equals that
    // of normal play.
    sequence->Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "mid", "a", "c", "aY", "end", "sequence"}));
    EXPECT_EQ(a.local, Vector3(10, 5, 0));
    EXPECT_EQ(c.local.x, 10.0f);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    auto sequence = Build();
    // The kill happens in the middle of a 10 s step, so the sequence has to check after a callback
    // whether it is still alive. Node a stays where the stop at 0.75 put it.
    sequence->InsertCallback(0.75f, [&] { sequence->Kill(); });
    tweens.Update(10.0f);
    // "mid" was inserted first at 0.75, then the killer: nothing after it runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "mid"}));
    EXPECT_FLOAT_EQ(a.local.x, 7.5f);
    EXPECT_EQ(c.writes, 0);
}

TEST_F(SequenceTest, ACallbackCompletingItsOwnSequenceGoesOnFromTheLastStop) {
    auto sequence = Build();
    // Kill(true) re-enters the sequence while Update is still stepping it. The inner call finishes
    // the timeline, and the interrupted step must then do nothing more.
    sequence->InsertCallback(0.75f, [&] { sequence->Kill(true); });
    tweens.Update(0.25f);
    tweens.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "mid", "a", "c", "aY", "end", "sequence"}));
    EXPECT_EQ(a.local, Vector3(10, 5, 0));
    // Node a is moved once at each stop: 0, 0.25, 0.5 and 0.75, then by the jump at 1 (a's end),
    // 2 and 2.5 (aY); none is stepped twice.
    EXPECT_EQ(a.writes, 7);
}

TEST_F(SequenceTest, AKilledOrOrphanedChildIsSkipped) {
    auto sequence = Build();
    auto dies = std::make_unique<FakeTransform>();
    TweenHandle orphan = MoveX(*dies, 1, 1, "orphan");
    sequence->Insert(0.0f, orphan);
    tweens.Update(0.25f);
    // Frees the orphan's target while its move is a quarter done. The sequence must drop that
    // child without touching the node or running its completion, and play the rest unchanged.
    dies.reset();
    tweens.Update(0.25f);
    tweens.Update(10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "mid", "a", "c", "aY", "end", "sequence"}));
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_FALSE(orphan->IsComplete());
}

TEST_F(SequenceTest, ItemsThatCannotJoinAreRefusedWithAWarning) {
    std::vector<std::string> warnings;
    // The sink refers to the local list, so the previous sink has to be put back before this test
    // returns.
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    TweenHandle playing = MoveX(a, 10, 1, "playing");
    // Starts this tween on its own, which is what makes the later Append refuse it.
    tweens.Update(0.1f);
    auto sequence = tweens.Sequence();
    auto other = tweens.Sequence();
    TweenHandle owned = MoveX(b, 10, 1, "owned");
    sequence->Append(owned);
    other->Append(owned);        // already in a sequence
    sequence->Append(playing);   // already playing on its own
    sequence->Append(sequence);  // itself
    // Accepted, so it adds no warning: sequence becomes the one item of other, and the next line
    // would close the loop.
    other->Append(sequence);
    sequence->Append(other);  // would make a loop
    sequence->Append(nullptr);
    // Starts other, and with it the nested sequence, so the layout is closed when "late" arrives.
    tweens.Update(0.1f);
    sequence->Append(MoveX(c, 10, 1, "late"));  // the sequence has started
    Log::SetSink(previous);
    // Six refusals: owned twice, already playing, itself, the loop, null and late. Each sequence
    // keeps its single accepted item.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_EQ(sequence->ItemCount(), 1u);
    EXPECT_EQ(other->ItemCount(), 1u);
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequencesCompleteOnTheirFirstUpdate) {
    auto empty = tweens.Sequence();
    empty->OnComplete(Record("empty"));
    auto callbacks = tweens.Sequence();
    callbacks->AppendCallback(Record("one")).AppendCallback(Record("two")).OnComplete(Record("done"));
    // A delta of zero is enough, as there is no duration to wait for. Sequences run in creation
    // order and callbacks in the order they were appended, before the completion.
    tweens.Update(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"empty", "one", "two", "done"}));
}

}  // namespace
}  // namespace Engine
