/*
 * Keeps remote values in two stages: a successful fetch fills _fetched, and readers see nothing of
 * it until Activate moves it into _active. Answer checks the values, waits on the scheduler and
 * then posts to the main thread, where the status, the values and the callback are handled in that
 * order.
 */
#include "platform/services/StoredRemoteConfigService.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scheduler/TimeKind.h"
#include "platform/services/RemoteInputLimits.h"

namespace Platform {

bool StoredRemoteConfigService::Activate() {
    if (!_fetched) {
        return false;
    }
    // Compared before the move. Activating a fetch equal to the active values returns false but
    // still uses it up.
    const bool changed = *_fetched != _active;
    _active = std::move(*_fetched);
    // Moving out of an optional leaves it engaged, so without the reset the next Activate would
    // install the moved-from map.
    _fetched.reset();
    return changed;
}

std::vector<std::string> StoredRemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_active.size());
    for (const auto& [key, value] : _active) {
        keys.push_back(key);
    }
    return keys;
}

std::optional<std::string> StoredRemoteConfigService::GetString(std::string_view key) const {
    const auto found = _active.find(key);
    if (found == _active.end()) {
        return std::nullopt;
    }
    // A key held without a text gives nullopt just as a missing key does; Keys() still lists it.
    return found->second;
}

StoredRemoteConfigService::Values StoredRemoteConfigService::ValuesFromJson(
    const nlohmann::ordered_json& object) {
    Values values;
    for (const auto& [key, value] : object.items()) {
        if (value.is_null()) {
            values[key] = std::nullopt;
            continue;
        }
        // The string "a" is stored without its quotes, 5 becomes the text 5, and true becomes the
        // text true. The replace handler keeps dump from throwing on invalid UTF-8.
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return values;
}

void StoredRemoteConfigService::Answer(double delaySeconds, RemoteFetchStatus status, Values values,
                                       std::function<void()> onComplete) {
    if (status == RemoteFetchStatus::Success) {
        if (const auto problem = RemoteInputLimits::CheckValues(values)) {
            Engine::Log::Warning("Remote config fetch refused: " + *problem);
            status = RemoteFetchStatus::Failure;
            values.clear();
        }
    }
    auto deliver = [this, life = _life.Token(), status, values = std::move(values),
                    onComplete = std::move(onComplete)]() mutable {
        // The second hop moves the callback out of the scheduler's pass to the start of a frame.
        _app.MainThread().Post(
            [this, life, status, values = std::move(values), onComplete = std::move(onComplete)]() mutable {
                // The service may be destroyed between the timer and the posted work, so the token
                // is tested before any member is touched.
                if (life.IsDead()) {
                    return;
                }
                _status = status;
                // A failed fetch leaves an earlier fetched set in place, still open to activation.
                if (status == RemoteFetchStatus::Success) {
                    _fetched = std::move(values);
                }
                if (onComplete) {
                    onComplete();
                }
            });
    };
    _app.GetScheduler().After(delaySeconds, std::move(deliver), {}, _life.Token(), Engine::TimeKind::Real);
}

}  // namespace Platform
