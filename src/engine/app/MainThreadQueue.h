#pragma once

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
    }

    // Runs what was posted before this call; work posted while running waits for the next drain.
    void Drain() {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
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
};

}  // namespace Engine
