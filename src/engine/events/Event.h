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
        for (auto& entry : _state->entries) {
            entry->alive = false;
        }
        _state->entries.clear();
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

    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;

        bool Remove(EventToken token) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == token.id) {
                    (*it)->alive = false;
                    entries.erase(it);
                    return true;
                }
            }
            return false;
        }
    };

    // Calls invoke with each live handler over a snapshot, in subscription order. The state is held so that
    // a handler destroying the event's owner cannot free it mid-raise.
    template <class Invoke>
    void Walk(const Invoke& invoke) const {
        if (_state->entries.empty()) {
            return;
        }
        std::shared_ptr<State> keep = _state;
        std::vector<std::shared_ptr<Entry>> snapshot = keep->entries;
        for (const auto& entry : snapshot) {
            if (!entry->alive) {
                continue;
            }
            if (entry->once) {
                keep->Remove(EventToken{entry->id});
            }
            invoke(entry->handler);
        }
    }

    EventToken Insert(Handler handler, bool once) {
        if (!handler) {
            return {};
        }
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->handler = std::move(handler);
        entry->once = once;
        _state->entries.push_back(entry);
        return EventToken{entry->id};
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
