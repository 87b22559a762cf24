#pragma once

#include <memory>

namespace Engine {

// A weak view of an owner's life: routines and tweens bound to a dead owner stop quietly.
// An unbound token (the default) belongs to no owner and never dies.
class LifeToken {
public:
    LifeToken() = default;
    explicit LifeToken(std::weak_ptr<const void> life) : _life(std::move(life)), _bound(true) {}

    bool IsBound() const { return _bound; }
    bool IsDead() const { return _bound && _life.expired(); }
    bool IsAlive() const { return !IsDead(); }

private:
    std::weak_ptr<const void> _life;
    bool _bound = false;
};

// The strong side of a LifeToken; End() (or destruction) kills every token handed out.
class Lifetime {
public:
    Lifetime() : _life(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifeToken Token() const { return LifeToken(std::weak_ptr<const void>(_life)); }
    void End() { _life.reset(); }
    bool HasEnded() const { return !_life; }

private:
    std::shared_ptr<const char> _life;
};

}  // namespace Engine
