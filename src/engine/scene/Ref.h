/*
 * Pairs a raw pointer with its target's LifeToken, so that Get can answer null after the target's
 * life ends without reading the target.
 */
#pragma once

#include <type_traits>

#include "engine/core/LifeToken.h"

namespace Engine {

// A weak handle to a Node or Component that reads as null from the moment its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target != nullptr) {
            _life = target->Life();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other._target), _life(other._life) {}

    T* Get() const { return _target != nullptr && _life.IsAlive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    // The handle must not read as null here; test it first.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        // Compares what both handles read as now, so handles to two different dead targets are
        // equal.
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    T* _target = nullptr;
    LifeToken _life;
};

template <class T>
Ref<T> MakeRef(T& target) {
    return Ref<T>(&target);
}

}  // namespace Engine
