#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Counts the ends of the lifetimes whose tokens reported to it, so that whoever holds many tokens learns
// with one read that none of their owners died since it last looked. The lifetimes keep only a weak view
// of it: either side may go first.
class LifeEndCount {
public:
    std::uint64_t Ends() const { return _ends; }

private:
    friend class Lifetime;

    std::uint64_t _ends = 0;
};

// A weak view of an owner's life: routines and tweens bound to a dead owner stop quietly.
// An unbound token (the default) belongs to no owner and never dies.
class LifeToken {
public:
    LifeToken() = default;

    bool IsBound() const { return _bound; }
    bool IsDead() const { return _bound && _life.expired(); }
    bool IsAlive() const { return !IsDead(); }

    // Has the owner's end counted by count from now on; an unbound or dead token has nothing to report.
    void ReportEndTo(const std::shared_ptr<LifeEndCount>& count) const;

private:
    friend class Lifetime;

    // What the strong side shares with its tokens: whom to tell when it ends.
    struct Life {
        std::vector<std::weak_ptr<LifeEndCount>> counts;
    };

    explicit LifeToken(std::weak_ptr<Life> life) : _life(std::move(life)), _bound(true) {}

    std::weak_ptr<Life> _life;
    bool _bound = false;
};

// The strong side of a LifeToken; End() (or destruction) kills every token handed out.
class Lifetime {
public:
    Lifetime() : _life(std::make_shared<LifeToken::Life>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }

    LifeToken Token() const { return LifeToken(std::weak_ptr<LifeToken::Life>(_life)); }
    void End() {
        if (!_life) {
            return;
        }
        for (const auto& weak : _life->counts) {
            if (const auto count = weak.lock()) {
                ++count->_ends;
            }
        }
        _life.reset();
    }
    bool HasEnded() const { return !_life; }

private:
    std::shared_ptr<LifeToken::Life> _life;
};

inline void LifeToken::ReportEndTo(const std::shared_ptr<LifeEndCount>& count) const {
    const auto life = _life.lock();
    if (!life || !count) {
        return;
    }
    auto& counts = life->counts;
    // Counts that are gone make room; the list is one entry long in practice.
    std::erase_if(counts, [](const std::weak_ptr<LifeEndCount>& weak) { return weak.expired(); });
    for (const auto& weak : counts) {
        if (!weak.owner_before(count) && !count.owner_before(weak)) {
            return;
        }
    }
    counts.push_back(count);
}

}  // namespace Engine
