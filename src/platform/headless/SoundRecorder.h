#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/AudioSink.h"
#include "platform/headless/PlayedSound.h"
#include "platform/headless/RecordLimit.h"

namespace Headless {

// The headless audio out: plays nothing and remembers every clip asked for, which loops still run and
// whether audio is paused.
class SoundRecorder final : public Engine::AudioSink {
public:
    void PlayClip(std::string_view clip, float volume, bool loop, const void* source) override;
    void PlayOneShot(std::string_view clip, float volume, const void* source) override;
    void StopSource(const void* source) override;
    void PauseAll(bool paused) override;
    void SetSourceVolume(const void* source, float volume) override;

    // Every play in order, one-shots included (the newest, within the limit).
    const std::vector<PlayedSound>& Played() const { return _played; }
    int CountOf(std::string_view clip) const;
    // A looping clip started and not stopped since. A clip that ends by itself never tells the sink, so
    // only loops can be followed.
    bool IsLooping(std::string_view clip) const;
    // The volume a looping clip plays at now, after any later volume change; 0 when it is not looping.
    float LoopVolume(std::string_view clip) const;
    bool IsPaused() const { return _paused; }

    void Clear();
    // Past this many plays the oldest go (see KeepWithinLimit); CountOf counts what is kept.
    void SetLimit(std::size_t plays);
    // A relaunch or crash ends every sound of the old app, and the new one starts unpaused; the record of
    // what played stays.
    void EndApp() {
        _sources.clear();
        _paused = false;
    }

private:
    const PlayedSound* LoopFor(std::string_view clip) const;

    std::vector<PlayedSound> _played;
    std::size_t _limit = kDefaultRecordLimit;
    // What each source plays now, by source.
    std::unordered_map<const void*, PlayedSound> _sources;
    bool _paused = false;
};

}  // namespace Headless
