#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {

Sequence::Sequence() : Tween(0.0f) {}

Sequence& Sequence::Append(TweenHandle tween) {
    if (!Accepts(tween)) {
        return *this;
    }
    return Add({Placement::Append, 0.0f, std::move(tween), {}});
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (!Accepts(tween)) {
        return *this;
    }
    return Add({Placement::Join, 0.0f, std::move(tween), {}});
}

Sequence& Sequence::Insert(float atTime, TweenHandle tween) {
    if (!Accepts(tween)) {
        return *this;
    }
    return Add({Placement::Insert, std::max(0.0f, atTime), std::move(tween), {}});
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Open()) {
        return *this;
    }
    return Add({Placement::Interval, std::max(0.0f, seconds), nullptr, {}});
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!Open()) {
        return *this;
    }
    return Add({Placement::Append, 0.0f, nullptr, std::move(callback)});
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!Open()) {
        return *this;
    }
    return Add({Placement::Insert, std::max(0.0f, atTime), nullptr, std::move(callback)});
}

bool Sequence::Accepts(const TweenHandle& tween) {
    if (!Open()) {
        return false;
    }
    const char* refusal = nullptr;
    if (!tween) {
        refusal = "no tween";
    } else if (tween.get() == this || tween->Holds(*this)) {
        refusal = "a sequence cannot hold itself";
    } else if (tween->_nested) {
        refusal = "the tween already belongs to a sequence";
    } else if (tween->_played || tween->_killed || tween->_complete) {
        refusal = "the tween has already played";
    }
    if (refusal != nullptr) {
        Log::Warning(std::string("Sequence: item refused, ") + refusal);
        return false;
    }
    return true;
}

bool Sequence::Open() const {
    if (IsStarted() || IsKilled()) {
        Log::Warning("Sequence: item refused, the sequence has already started");
        return false;
    }
    return true;
}

Sequence& Sequence::Add(Entry entry) {
    if (entry.tween) {
        entry.tween->_nested = true;
    }
    _entries.push_back(std::move(entry));
    Layout();
    return *this;
}

void Sequence::Layout() {
    _items.clear();
    _items.reserve(_entries.size());
    _firstOpen = 0;
    double end = 0.0;
    double joinAt = 0.0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        double start = 0.0;
        switch (entry.placement) {
            case Placement::Interval:
                end += entry.at;
                continue;
            case Placement::Append:
                start = end;
                joinAt = start;
                break;
            case Placement::Join:
                start = joinAt;
                break;
            case Placement::Insert:
                start = entry.at;
                break;
        }
        Item item;
        item.start = start;
        item.begin = start;
        item.end = start;
        item.entry = i;
        if (entry.tween) {
            item.begin = start + entry.tween->Delay();
            item.end = item.begin + entry.tween->Duration();
        }
        end = std::max(end, item.end);
        _items.push_back(item);
    }
    // Items that share a start keep the order they were added in.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    SetDuration(static_cast<float>(end));
}

void Sequence::Begin() {
    Layout();
}

// Stops at every start, delay end and end inside the step, so that a long step plays the items in
// timeline order: one ends before the next that follows it begins and reads its start values.
void Sequence::Seek(double position) {
    do {
        const double stop = NextStop(_cursor, position);
        StepTo(stop);
        _cursor = stop;
    } while (!IsKilled() && _cursor < position);
}

double Sequence::NextStop(double after, double limit) const {
    double best = limit;
    for (std::size_t i = _firstOpen; i < _items.size(); ++i) {
        const Item& item = _items[i];
        // Items are in start order and no stop of an item comes before its start.
        if (item.start >= best) {
            break;
        }
        if (item.done) {
            continue;
        }
        for (const double stop : {item.start, item.begin, item.end}) {
            if (stop > after && stop < best) {
                best = stop;
            }
        }
    }
    return best;
}

void Sequence::StepTo(double position) {
    while (_firstOpen < _items.size() && _items[_firstOpen].done) {
        ++_firstOpen;
    }
    for (std::size_t i = _firstOpen; i < _items.size() && !IsKilled(); ++i) {
        Item& item = _items[i];
        // In start order: the rest start later still.
        if (item.start > position) {
            break;
        }
        if (item.done) {
            continue;
        }
        Entry& entry = _entries[item.entry];
        if (!entry.tween) {
            item.done = true;
            if (entry.callback) {
                entry.callback();
            }
            continue;
        }
        Tween& child = *entry.tween;
        const double local = position >= item.end ? item.end - item.start : position - item.start;
        child.GoTo(local);
        if (child._killed || child._complete) {
            item.done = true;
        }
    }
}

void Sequence::KillChildren() {
    for (Entry& entry : _entries) {
        if (entry.tween && !entry.tween->_killed) {
            entry.tween->Kill(false);
        }
    }
}

bool Sequence::Holds(const Tween& tween) const {
    for (const Entry& entry : _entries) {
        if (entry.tween && (entry.tween.get() == &tween || entry.tween->Holds(tween))) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
