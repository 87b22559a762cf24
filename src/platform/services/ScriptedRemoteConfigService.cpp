/*
 * Serves fetches from a queue of prepared answers, oldest first, and passes each to the base
 * class's Answer, which delivers it after its delay.
 */
#include "platform/services/ScriptedRemoteConfigService.h"

#include <utility>

namespace Platform {

void ScriptedRemoteConfigService::QueueSuccess(const nlohmann::ordered_json& values, double delaySeconds) {
    _script.push_back({RemoteFetchStatus::Success, ValuesFromJson(values), delaySeconds, true});
}

void ScriptedRemoteConfigService::QueueFailure(double delaySeconds) {
    _script.push_back({RemoteFetchStatus::Failure, {}, delaySeconds, true});
}

void ScriptedRemoteConfigService::QueueNoAnswer() {
    // The status here is unused: with answers false, Fetch never calls Answer, so onComplete does
    // not run and LastFetchStatus keeps its value.
    _script.push_back({RemoteFetchStatus::Failure, {}, 0.0, false});
}

void ScriptedRemoteConfigService::Fetch(double cacheAgeSeconds, std::function<void()> onComplete) {
    ++_fetchCount;
    _lastCacheAge = cacheAgeSeconds;
    Scripted next;
    if (!_script.empty()) {
        next = std::move(_script.front());
        _script.pop_front();
    }
    if (next.answers) {
        Answer(next.delaySeconds, next.status, std::move(next.values), std::move(onComplete));
    }
}

}  // namespace Platform
