#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens, intervals and callbacks that plays as one tween; sequences nest.
//
// A tween added here belongs to the sequence: it leaves its manager's list and its clock is the
// sequence's timeline (the sequence's delay and time scale count, its own time scale does not; its
// own delay shifts it on the timeline). Items are laid out again when the sequence starts, so a
// child's delay or a nested sequence's content may still change until then; after the start the
// sequence takes no more items. The timeline is linear: a sequence's ease is not used.
class Sequence : public Tween {
public:
    Sequence();

    // Places the tween at the current end of the sequence.
    Sequence& Append(TweenHandle tween);
    // Places the tween at the start of the previous Append, Join or AppendCallback.
    Sequence& Join(TweenHandle tween);
    Sequence& Insert(float atTime, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    std::size_t ItemCount() const { return _entries.size(); }

protected:
    void Begin() override;
    void Seek(double position) override;

private:
    enum class Placement : std::uint8_t { Append, Join, Insert, Interval };

    // What the caller asked for, kept so that the layout can be redone at the start.
    struct Entry {
        Placement placement;
        float at = 0.0f;
        TweenHandle tween;
        std::function<void()> callback;
    };

    // An entry's place on the timeline: where it sits, where its tween leaves its delay, where it ends.
    struct Item {
        double start = 0.0;
        double begin = 0.0;
        double end = 0.0;
        // The entry's tween, owned by the entry; none for a callback.
        Tween* tween = nullptr;
        std::uint32_t entry = 0;
        bool done = false;
    };

    bool Open() const;
    bool Accepts(const TweenHandle& tween);
    Sequence& Add(Entry entry);
    void Layout();
    double NextStop(double after, double limit) const;
    void StepTo(double position);
    void StepSole(double position);
    void KillChildren() override;
    bool Holds(const Tween& tween) const override;

    std::vector<Entry> _entries;
    std::vector<Item> _items;
    // Every item before this one is done: a long timeline is not walked from its start each step.
    std::size_t _firstOpen = 0;
    double _cursor = -1.0;
    // The first stop past the cursor, as NextStop would find it, kept by the step that reached the
    // cursor: a step that crosses no stop then walks the items once. Unknown after a step that was
    // cut short or that a callback re-entered.
    double _nextStop = 0.0;
    bool _nextStopKnown = false;
    std::uint32_t _steps = 0;
    // The one item that the last step left open, when there was exactly one and it is a tween: the
    // steps up to the next stop move only it.
    static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);
    std::size_t _soleOpen = kNoItem;
};

}  // namespace Engine
