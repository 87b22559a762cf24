/*
 * Feeds TouchInput frames of pointer samples and elapsed time, and reads back the finger events
 * and the state kept for each finger. The fixture turns every event into a word with the finger's
 * index, so tests compare plain text. A last test covers Keyboard, whose pressed and released
 * edges last until EndFrame.
 */
#include "engine/input/TouchInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Keyboard.h"

namespace Engine {
namespace {

struct TouchFixture : ::testing::Test {
    TouchInput touch;
    std::vector<std::string> calls;

    void SetUp() override {
        touch.OnFingerDown.Add(
            [this](Finger& f) { calls.push_back(std::string("down").append(std::to_string(f.index))); });
        touch.OnFingerUpdate.Add(
            [this](Finger& f) { calls.push_back(std::string("held").append(std::to_string(f.index))); });
        touch.OnFingerUp.Add(
            [this](Finger& f) { calls.push_back(std::string("up").append(std::to_string(f.index))); });
        touch.OnFingerTap.Add(
            [this](Finger& f) { calls.push_back(std::string("tap").append(std::to_string(f.index))); });
        touch.OnFingerSwipe.Add(
            [this](Finger& f) { calls.push_back(std::string("swipe").append(std::to_string(f.index))); });
    }

    // One call is one frame. An empty list means that nothing new came from the pointers, while
    // time still moves on for fingers that are down.
    void Frame(std::vector<PointerSample> samples, float dt = 1.0f / 60.0f) { touch.Process(samples, dt); }
};

TEST_F(TouchFixture, QuickReleaseInPlaceIsATap) {
    Frame({{1, {100, 100}, PointerPhase::Down}});
    Frame({{1, {102, 101}, PointerPhase::Up}});
    // The held event comes in both frames, the one of the release included, and up comes before
    // tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"down1", "held1", "held1", "up1", "tap1"}));
    EXPECT_TRUE(touch.Fingers().empty());
}

TEST_F(TouchFixture, FastLongStrokeIsASwipeAndSlowHoldIsNeither) {
    Frame({{1, {100, 100}, PointerPhase::Down}});
    Frame({{1, {400, 100}, PointerPhase::Up}});
    EXPECT_EQ(calls.back(), "swipe1");

    calls.clear();
    Frame({{2, {100, 100}, PointerPhase::Down}});
    // Sixty frames of 1/60 add about a second, too long for a tap, and the finger never moves, so
    // up is the last event.
    for (int i = 0; i < 60; ++i) {
        Frame({});
    }
    Frame({{2, {100, 100}, PointerPhase::Up}});
    EXPECT_EQ(calls.back(), "up2");
}

TEST_F(TouchFixture, AgeDeltaAndSnapshotsFollowTheFinger) {
    // A snapshot needs 5 units of movement and is kept for half a second.
    touch.SetRecording(5.0f, 0.5f);
    Frame({{1, {0, 0}, PointerPhase::Down}}, 0.1f);
    Frame({{1, {3, 0}, PointerPhase::Move}}, 0.1f);  // below the threshold: no snapshot
    Finger* finger = touch.FindFinger(1);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->snapshots.size(), 1u);
    EXPECT_EQ(finger->ScreenDelta(), (Vector2{3, 0}));
    Frame({{1, {10, 0}, PointerPhase::Move}}, 0.1f);
    EXPECT_EQ(finger->snapshots.size(), 2u);
    // Three frames of 0.1 have passed, but the age is 0.2: the frame of the press doesn't count.
    EXPECT_FLOAT_EQ(finger->age, 0.2f);
    for (int i = 0; i < 5; ++i) {
        Frame({}, 0.1f);
    }
    // Older than the half-second limit: the first snapshot is gone.
    EXPECT_EQ(finger->snapshots.size(), 1u);
    finger->ClearSnapshots();
    finger->age = 0.0f;
    EXPECT_TRUE(finger->snapshots.empty());
}

TEST(Keyboard, EdgesLastOneFrame) {
    Keyboard keys;
    keys.SetKey(Key::Escape, true);
    EXPECT_TRUE(keys.WasPressedThisFrame(Key::Escape));
    keys.EndFrame();
    EXPECT_FALSE(keys.WasPressedThisFrame(Key::Escape));
    // The key is still held; ending the frame clears the pressed edge without making a released
    // one.
    EXPECT_FALSE(keys.WasReleasedThisFrame(Key::Escape));
    keys.SetKey(Key::Escape, false);
    EXPECT_TRUE(keys.WasReleasedThisFrame(Key::Escape));
    keys.EndFrame();
    EXPECT_FALSE(keys.WasReleasedThisFrame(Key::Escape));
}

}  // namespace
}  // namespace Engine
