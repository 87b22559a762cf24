/*
 * Exercises Event through handlers that write into local logs or counters, then compares the log
 * with the expected order. The cases centre on handlers that change the list while a raise is
 * running: a removal takes effect at once, an addition waits for the next raise. Tokens and
 * Subscription objects are the two ways shown to take a single handler off again.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndNoHandlerIsNoOp) {
    Event<int> event;
    event.Raise(1);
    std::vector<std::string> calls;
    event.Add([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); });
    event.Add([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ReentrancyFollowsTheSnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; it gets its value
    // below, before the raise reads it.
    EventToken second;
    // The first handler removes the second (skipped this raise) and adds a third (waits for the next).
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&] { calls.push_back("third"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Raise();
    // The second raise removes an already removed token and adds another "third", which waits, so
    // "third" shows once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, NestedRaisesEachKeepTheirOwnSnapshot) {
    // The outer raise changes the list, raises again from inside and changes it again; each raise walks
    // the handlers of its own start, and the next raise sees every change.
    Event<int> event;
    std::vector<std::string> calls;
    EventToken last;
    event.Add([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only depth 0 changes the list and raises again; without this test the nested raise would
        // recurse without end.
        if (depth == 0) {
            event.Add([&](int d) { calls.push_back("added" + std::to_string(d)); });
            event.Raise(1);
            event.Remove(last);
        }
    });
    last = event.Add([&](int depth) { calls.push_back("last" + std::to_string(depth)); });
    event.Raise(0);
    // Raise 0 starts with first and last. Inside it, raise 1 starts with first, last and added,
    // and runs all three. Then last is removed, so "last0" never comes, and "added0" is absent
    // because added joined after raise 0 began.
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "last1", "added1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added2"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, OnceSetClearAndSelfRemoval) {
    Event<> event;
    int once = 0;
    int kept = 0;
    event.AddOnce([&] { ++once; });
    EventToken self;
    self = event.Add([&] {
        ++kept;
        event.Remove(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(event.Empty());

    int a = 0;
    int b = 0;
    event.Add([&] { ++a; });
    // Set replaces whatever is there, the added handler as well as an earlier Set, so one raise
    // moves b by one.
    event.Set([&] { ++b; });
    event.Set([&] { ++b; });
    EXPECT_EQ(event.Count(), 1u);
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    event.Clear();
    event.Raise();
    EXPECT_EQ(b, 1);
}

TEST(Event, SubscriptionRemovesItselfAndOutlivesTheEvent) {
    int calls = 0;
    Subscription outer;
    {
        auto event = std::make_unique<Event<>>();
        {
            Subscription sub = event->Subscribe([&] { ++calls; });
            event->Raise();
        }
        event->Raise();
        EXPECT_EQ(calls, 1);
        // The receiving variable lives outside this block, so the subscription is still held when
        // the event is destroyed.
        outer = event->Subscribe([&] { ++calls; });
    }
    outer.Reset();  // the event is gone; this must be harmless
    EXPECT_FALSE(outer.Active());
}

TEST(Event, ClearDuringRaiseSkipsTheRest) {
    Event<> event;
    int later = 0;
    event.Add([&] { event.Clear(); });
    event.Add([&] { ++later; });
    event.Raise();
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace Engine
