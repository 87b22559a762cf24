#pragma once

#include <cstdint>

namespace Engine {

// The frame clock: scaled game time and unscaled real time, advanced once per frame.
class FrameClock {
public:
    // Moves both clocks by one frame of real time; game time moves by realDelta times the time scale.
    void Advance(double realDelta) {
        if (realDelta < 0.0) {
            realDelta = 0.0;
        }
        _unscaledDelta = static_cast<float>(realDelta);
        _delta = static_cast<float>(realDelta * _timeScale);
        _realTime += realDelta;
        _time += realDelta * _timeScale;
        ++_frameCount;
    }

    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double Time() const { return _time; }
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    std::int64_t FrameCount() const { return _frameCount; }

private:
    float _delta = 0.0f;
    float _unscaledDelta = 0.0f;
    double _time = 0.0;
    double _realTime = 0.0;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
};

}  // namespace Engine
