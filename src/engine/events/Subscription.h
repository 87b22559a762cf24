/*
 * Holds one removal callback and runs it at most once, when the object is reset, assigned over or
 * destroyed; moving hands that duty to the new object.
 */
#pragma once

#include <functional>
#include <utility>

namespace Engine {

// Owns one event handler and removes it when destroyed; safe when the event died first.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remover) : _remover(std::move(remover)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _remover(std::exchange(other._remover, nullptr)) {}
    // The handler held so far is removed before the other's is taken over.
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remover = std::exchange(other._remover, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        // Emptied before the call, so a remover that gets back here finds nothing to run.
        if (auto remover = std::exchange(_remover, nullptr)) {
            remover();
        }
    }
    bool Active() const { return static_cast<bool>(_remover); }

private:
    std::function<void()> _remover;
};

}  // namespace Engine
