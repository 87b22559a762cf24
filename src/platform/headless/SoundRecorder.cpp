/*
 * Keeps two views of the sound calls: a history of plays in order, and a map of what each source
 * plays now. Starting a clip writes to both, while stops and volume changes touch only the map, so
 * the history keeps the volume each play was asked for.
 */
#include "platform/headless/SoundRecorder.h"

#include <algorithm>
#include <string>

namespace Headless {

void SoundRecorder::PlayClip(std::string_view clip, float volume, bool loop, const void* source) {
    PlayedSound sound{std::string(clip), volume, loop, false, source};
    // Copied here because the same record is moved into the map below, where it replaces the
    // source's former clip.
    _played.push_back(sound);
    KeepWithinLimit(_played, _limit);
    _sources[source] = std::move(sound);
}

// Stays out of the source map, so a loop running on the same source is still reported as looping.
void SoundRecorder::PlayOneShot(std::string_view clip, float volume, const void* source) {
    _played.push_back({std::string(clip), volume, false, true, source});
    KeepWithinLimit(_played, _limit);
}

void SoundRecorder::StopSource(const void* source) {
    _sources.erase(source);
}

void SoundRecorder::PauseAll(bool paused) {
    _paused = paused;
}

// A source with no current clip is ignored rather than added.
void SoundRecorder::SetSourceVolume(const void* source, float volume) {
    auto it = _sources.find(source);
    if (it != _sources.end()) {
        it->second.volume = volume;
    }
}

int SoundRecorder::CountOf(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

const PlayedSound* SoundRecorder::LoopFor(std::string_view clip) const {
    for (const auto& [source, sound] : _sources) {
        if (sound.loop && sound.clip == clip) {
            return &sound;
        }
    }
    return nullptr;
}

bool SoundRecorder::IsLooping(std::string_view clip) const {
    return LoopFor(clip) != nullptr;
}

// A loop turned down to 0 also gives 0; IsLooping tells the two apart.
float SoundRecorder::LoopVolume(std::string_view clip) const {
    const PlayedSound* sound = LoopFor(clip);
    return sound != nullptr ? sound->volume : 0.0f;
}

void SoundRecorder::SetLimit(std::size_t plays) {
    _limit = plays;
    KeepWithinLimit(_played, _limit);
}

// Unlike EndApp this forgets the history too; the limit stays as set.
void SoundRecorder::Clear() {
    _played.clear();
    _sources.clear();
    _paused = false;
}

}  // namespace Headless
