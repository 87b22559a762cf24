#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Hands work from service threads to the main thread, where it runs at the start of the next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
        _hasPending.store(true, std::memory_order_release);
    }

    // Runs what was posted before this call; work posted while running waits for the next drain.
    void Drain() {
        // Most frames find nothing posted: one read then, and no lock. Work posted while this reads is
        // only ever found by the next drain, as it would be had it come a moment later.
        if (!_hasPending.load(std::memory_order_acquire)) {
            return;
        }
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
            _hasPending.store(false, std::memory_order_relaxed);
        }
        for (auto& work : ready) {
            if (work) {
                work();
            }
        }
    }

    bool Empty() const {
        std::lock_guard lock(_mutex);
        return _pending.empty();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    // Whether _pending may hold work; written under the mutex.
    std::atomic<bool> _hasPending = false;
};

}  // namespace Engine
