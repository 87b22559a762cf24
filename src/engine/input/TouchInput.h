#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/events/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/PointerSample.h"

namespace Engine {

// Turns the raw pointer stream into fingers and finger events (down, held, up, tap, swipe), once per frame.
class TouchInput {
public:
    Event<Finger&> OnFingerDown;
    // Every frame for every finger that is down, including the frame it went down.
    Event<Finger&> OnFingerUpdate;
    Event<Finger&> OnFingerUp;
    Event<Finger&> OnFingerTap;
    Event<Finger&> OnFingerSwipe;

    // A snapshot is recorded whenever the finger moved at least thresholdPixels since the last one;
    // snapshots older than limitSeconds (measured in finger age) are dropped, 0 keeps them all.
    void SetRecording(float thresholdPixels, float limitSeconds) {
        _recordThreshold = thresholdPixels;
        _recordLimit = limitSeconds;
    }
    float RecordThreshold() const { return _recordThreshold; }
    float RecordLimit() const { return _recordLimit; }

    // A release counts as a tap when the finger lived at most tapSeconds and moved at most swipePixels;
    // as a swipe when it moved further than swipePixels within the last tapSeconds.
    void SetGestureThresholds(float tapSeconds, float swipePixels) {
        _tapSeconds = tapSeconds;
        _swipePixels = swipePixels;
    }

    void Process(std::span<const PointerSample> samples, float realDelta);

    // Fingers currently down, in the order they went down.
    std::vector<Finger*> Fingers() const;
    Finger* FindFinger(int index) const;

    void ClearAllHandlers();

private:
    void Record(Finger& finger) const;
    bool IsSwipe(const Finger& finger) const;

    std::vector<std::unique_ptr<Finger>> _fingers;
    float _recordThreshold = 1.0f;
    float _recordLimit = 20.0f;
    float _tapSeconds = 0.2f;
    float _swipePixels = 50.0f;
};

}  // namespace Engine
