#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventToken.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"

namespace Engine {

// A multicast event: handlers run in subscription order over a snapshot taken at the raise,
// so a handler added during a raise waits for the next one and a removed one is skipped.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) { return Insert(std::move(handler), false); }
    EventToken AddOnce(Handler handler) { return Insert(std::move(handler), true); }

    // The RAII form: the handler is removed when the returned object dies.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        EventToken token = Add(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, token] {
            if (auto state = weak.lock()) {
                state->Remove(token);
            }
        });
    }

    bool Remove(EventToken token) { return _state->Remove(token); }

    // Replaces every handler with this one: the event then has exactly one binding.
    void Set(Handler handler) {
        Clear();
        Add(std::move(handler));
    }

    void Clear() {
        State& state = *_state;
        for (auto& entry : state.entries) {
            entry->alive = false;
        }
        state.Detach();
        state.entries.clear();
    }

    bool Empty() const { return _state->entries.empty(); }
    std::size_t Count() const { return _state->entries.size(); }

    void Raise(Args... args) const {
        Walk([&](const Handler& handler) { handler(args...); });
    }

    // Raise for the events every module waits on: a handler that throws is logged with the event's name
    // and the exception, and the handlers after it still run, so one faulty module cannot stall the rest.
    void RaiseGuarded(std::string_view name, Args... args) const {
        Walk([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string(name) + ": a handler failed: " + e.what());
            } catch (...) {
                Log::Error(std::string(name) + ": a handler failed with an unknown exception");
            }
        });
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        bool once = false;
        bool alive = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    // Raises walk the handler list in place. A change while one is under way first sets the walked list
    // aside (moving a vector keeps its elements where they are) and goes on with a copy, so every raise
    // still sees the snapshot of its start without copying it each time.
    struct State {
        Entries entries;
        std::uint64_t nextId = 1;
        int raising = 0;
        // A raise under way walks entries as they are now.
        bool walked = false;
        std::vector<Entries> retired;

        void Detach() {
            if (!walked) {
                return;
            }
            Entries copy = entries;
            retired.push_back(std::move(entries));
            entries = std::move(copy);
            walked = false;
        }

        bool Remove(EventToken token) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i]->id == token.id) {
                    entries[i]->alive = false;
                    Detach();
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        }
    };

    // Ends one raise, also when a handler throws; the last one frees the lists set aside.
    struct RaiseScope {
        State& state;
        explicit RaiseScope(State& s) : state(s) {
            ++state.raising;
            state.walked = true;
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (--state.raising == 0) {
                state.walked = false;
                state.retired.clear();
            }
        }
    };

    // Calls invoke with each live handler over the snapshot, in subscription order. The state is held so
    // that a handler destroying the event's owner cannot free it mid-raise.
    template <class Invoke>
    void Walk(const Invoke& invoke) const {
        if (_state->entries.empty()) {
            return;
        }
        std::shared_ptr<State> keep = _state;
        RaiseScope scope(*keep);
        const std::shared_ptr<Entry>* const first = keep->entries.data();
        const std::size_t count = keep->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *first[i];
            if (!entry.alive) {
                continue;
            }
            if (entry.once) {
                keep->Remove(EventToken{entry.id});
            }
            invoke(entry.handler);
        }
    }

    EventToken Insert(Handler handler, bool once) {
        if (!handler) {
            return {};
        }
        auto entry = std::make_shared<Entry>();
        const std::uint64_t id = _state->nextId++;
        entry->id = id;
        entry->handler = std::move(handler);
        entry->once = once;
        _state->Detach();
        _state->entries.push_back(std::move(entry));
        return EventToken{id};
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
