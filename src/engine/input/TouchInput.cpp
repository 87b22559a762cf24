/*
 * Keeps a Finger for each touch that is down and raises events from its path. Process first ages
 * the known fingers, then applies the samples, raising downs at once but only collecting releases.
 * After that every finger gets its update, and the released ones get their up, followed by a tap,
 * a swipe or neither. Lifted fingers are dropped last, so the pointers given to handlers hold
 * until the call ends.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

namespace Engine {

void TouchInput::Process(std::span<const PointerSample> samples, float realDelta) {
    // Done before the samples are read, so a finger that goes down in this call starts at age 0
    // and ScreenDelta covers the movement of this call alone.
    for (auto& finger : _fingers) {
        finger->age += realDelta;
        finger->lastScreenPosition = finger->screenPosition;
    }

    std::vector<Finger*> released;
    for (const PointerSample& sample : samples) {
        Finger* finger = FindFinger(sample.id);
        switch (sample.phase) {
            case PointerPhase::Down: {
                // A repeated down for a finger still held counts as a move: its age, start and
                // history stay.
                if (finger != nullptr) {
                    finger->screenPosition = sample.screen;
                    break;
                }
                // Each finger has its own allocation, so the raw pointers in released survive
                // growth of the list.
                auto fresh = std::make_unique<Finger>();
                fresh->index = sample.id;
                fresh->isDown = true;
                fresh->startScreenPosition = sample.screen;
                fresh->screenPosition = sample.screen;
                fresh->lastScreenPosition = sample.screen;
                fresh->snapshots.push_back({0.0f, sample.screen});
                finger = fresh.get();
                _fingers.push_back(std::move(fresh));
                OnFingerDown.Raise(*finger);
                break;
            }
            case PointerPhase::Move:
                if (finger != nullptr) {
                    finger->screenPosition = sample.screen;
                }
                break;
            case PointerPhase::Up:
                if (finger != nullptr && finger->isDown) {
                    finger->screenPosition = sample.screen;
                    finger->isDown = false;
                    released.push_back(finger);
                }
                break;
        }
    }

    // Handlers may clear events or add fingers' handlers; fingers themselves live until the end of this call.
    std::vector<Finger*> current;
    current.reserve(_fingers.size());
    for (auto& finger : _fingers) {
        current.push_back(finger.get());
    }
    // Lifted fingers are still listed, so they get a last update, with their final position
    // recorded, before their up.
    for (Finger* finger : current) {
        if (Vector2::Distance(finger->screenPosition, finger->startScreenPosition) > 0.0f) {
            finger->moved = true;
        }
        Record(*finger);
        OnFingerUpdate.Raise(*finger);
    }
    for (Finger* finger : released) {
        OnFingerUp.Raise(*finger);
        const float travelled = Vector2::Distance(finger->screenPosition, finger->startScreenPosition);
        // A tap must be both short and near its start; a quick but long stroke falls through to
        // the swipe test.
        if (finger->age <= _tapSeconds && travelled <= _swipePixels) {
            OnFingerTap.Raise(*finger);
        } else if (IsSwipe(*finger)) {
            OnFingerSwipe.Raise(*finger);
        }
    }
    std::erase_if(_fingers, [](const std::unique_ptr<Finger>& f) { return !f->isDown; });
}

void TouchInput::Record(Finger& finger) const {
    if (finger.snapshots.empty() || Vector2::Distance(finger.snapshots.back().screenPosition,
                                                      finger.screenPosition) >= _recordThreshold) {
        finger.snapshots.push_back({finger.age, finger.screenPosition});
    }
    // The newest snapshot is always kept: gestures measure the rest time from it.
    if (_recordLimit > 0.0f && finger.snapshots.size() > 1) {
        // With a limit of 1 second and an age of 3, snapshots at 0.5 and 1.5 go and one at 2.2
        // stays.
        const float oldest = finger.age - _recordLimit;
        auto keepFrom = std::find_if(finger.snapshots.begin(), finger.snapshots.end() - 1,
                                     [oldest](const FingerSnapshot& s) { return s.age >= oldest; });
        finger.snapshots.erase(finger.snapshots.begin(), keepFrom);
    }
}

// Measures the last stretch of the path instead of the whole: with _tapSeconds at 0.25 and an age
// of 2, the distance runs from the first snapshot aged 1.75 or more.
bool TouchInput::IsSwipe(const Finger& finger) const {
    const float since = finger.age - _tapSeconds;
    Vector2 from = finger.startScreenPosition;
    for (const FingerSnapshot& s : finger.snapshots) {
        if (s.age >= since) {
            from = s.screenPosition;
            break;
        }
    }
    return Vector2::Distance(finger.screenPosition, from) > _swipePixels;
}

std::vector<Finger*> TouchInput::Fingers() const {
    std::vector<Finger*> result;
    for (const auto& finger : _fingers) {
        if (finger->isDown) {
            result.push_back(finger.get());
        }
    }
    return result;
}

// Lifted fingers are passed over, so an id that goes up and down again within one call gets a new
// Finger.
Finger* TouchInput::FindFinger(int index) const {
    for (const auto& finger : _fingers) {
        if (finger->index == index && finger->isDown) {
            return finger.get();
        }
    }
    return nullptr;
}

// Only the handlers go; fingers that are down stay tracked.
void TouchInput::ClearAllHandlers() {
    OnFingerDown.Clear();
    OnFingerUpdate.Clear();
    OnFingerUp.Clear();
    OnFingerTap.Clear();
    OnFingerSwipe.Clear();
}

}  // namespace Engine
