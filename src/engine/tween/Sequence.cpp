#include "engine/tween/Sequence.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {

namespace {

constexpr std::size_t kFirstEntries = 4;

}  // namespace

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
    if (_entries.empty()) {
        // Most timelines hold a few items: one block instead of regrowing for each of them.
        _entries.reserve(kFirstEntries);
    }
    _entries.push_back(std::move(entry));
    Layout();
    return *this;
}

void Sequence::Layout() {
    _items.clear();
    // The layout runs again with every item added: the items grow as the entries do, not one by one.
    if (_items.capacity() < _entries.size()) {
        _items.reserve(_entries.capacity());
    }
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
        item.entry = static_cast<std::uint32_t>(i);
        item.tween = entry.tween.get();
        if (entry.tween) {
            item.begin = start + entry.tween->Delay();
            item.end = item.begin + entry.tween->Duration();
        }
        end = std::max(end, item.end);
        _items.push_back(item);
    }
    // Items that share a start keep the order they were added in. Without inserts the items come in
    // start order already, and the sort (with its buffer) is skipped.
    const auto byStart = [](const Item& a, const Item& b) { return a.start < b.start; };
    if (!std::is_sorted(_items.begin(), _items.end(), byStart)) {
        std::stable_sort(_items.begin(), _items.end(), byStart);
    }
    SetDuration(static_cast<float>(end));
    _nextStopKnown = false;
}

void Sequence::Begin() {
    Layout();
}

// Stops at every start, delay end and end inside the step, so that a long step plays the items in
// timeline order: one ends before the next that follows it begins and reads its start values.
void Sequence::Seek(double position) {
    if (_nextStopKnown && _soleOpen != kNoItem && position >= _cursor && position < _nextStop) {
        StepSole(position);
        return;
    }
    do {
        const double stop = _nextStopKnown ? std::min(position, _nextStop) : NextStop(_cursor, position);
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
    _nextStopKnown = false;
    const std::uint32_t step = ++_steps;
    const std::size_t count = _items.size();
    while (_firstOpen < count && _items[_firstOpen].done) {
        ++_firstOpen;
    }
    // Gathers the next stop on the way: the open items reached here give their delay end or end,
    // the first open one not reached gives its start, which no later stop comes before.
    double next = std::numeric_limits<double>::infinity();
    std::size_t open = 0;
    std::size_t lastOpen = kNoItem;
    std::size_t i = _firstOpen;
    for (; i < count && !IsKilled(); ++i) {
        Item& item = _items[i];
        // In start order: the rest start later still.
        if (item.start > position) {
            break;
        }
        if (item.done) {
            continue;
        }
        Tween* child = item.tween;
        if (child == nullptr) {
            item.done = true;
            if (const std::function<void()>& callback = _entries[item.entry].callback) {
                callback();
            }
            continue;
        }
        child->GoTo(position >= item.end ? item.end - item.start : position - item.start);
        if (child->_killed || child->_complete) {
            item.done = true;
            continue;
        }
        ++open;
        lastOpen = i;
        const double stop = item.begin > position ? item.begin : item.end;
        if (stop > position && stop < next) {
            next = stop;
        }
    }
    // A callback that stepped this sequence again has moved past what was gathered here.
    if (IsKilled() || step != _steps) {
        _nextStopKnown = false;
        return;
    }
    for (; i < count; ++i) {
        if (!_items[i].done) {
            next = std::min(next, _items[i].start);
            break;
        }
    }
    _nextStop = next;
    _nextStopKnown = true;
    _soleOpen = open == 1 ? lastOpen : kNoItem;
}

// The step of StepTo when it would reach no stop and move only the sole open item: nothing else
// opens or closes before the next stop, so only that item's tween moves.
void Sequence::StepSole(double position) {
    _nextStopKnown = false;
    const std::uint32_t step = ++_steps;
    const std::size_t index = _soleOpen;
    const Item& item = _items[index];
    Tween& child = *item.tween;
    child.GoTo(position >= item.end ? item.end - item.start : position - item.start);
    _cursor = position;
    if (child._killed || child._complete) {
        _items[index].done = true;
        return;
    }
    // Still the next stop: the same items are open, and none of theirs lay before it.
    _nextStopKnown = !IsKilled() && step == _steps;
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
