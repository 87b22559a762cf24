/*
 * Simulates playback with a clock: Play prepares when needed and starts it, OnFrame advances it,
 * and Stop rewinds it.
 */
#include "engine/scene/VideoPlayer.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine {

bool VideoPlayer::Prepare() {
    std::error_code error;
    if (url.empty() || !std::filesystem::is_regular_file(url, error)) {
        Log::Warning("VideoPlayer: cannot prepare \"" + url + "\"");
        _prepared = false;
        return false;
    }
    const bool wasPrepared = _prepared;
    _prepared = true;
    // Raised only on the change to prepared; preparing again succeeds silently.
    if (!wasPrepared) {
        Prepared.Raise();
    }
    return true;
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled() || (!_prepared && !Prepare())) {
        return;
    }
    if (!_playing) {
        _time = 0.0f;
    }
    _playing = true;
}

void VideoPlayer::Stop() {
    _playing = false;
    _time = 0.0f;
}

void VideoPlayer::ReleaseTexture() {
    Stop();
    _prepared = false;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnFrame(float dt) {
    _time += dt;
    if (_time < length) {
        return;
    }
    // Carries the overshoot into the next loop: with length 2, a time of 2.5 goes on at 0.5. A
    // zero length ends playback instead.
    if (isLooping && length > 0.0f) {
        while (_time >= length) {
            _time -= length;
        }
    } else {
        _playing = false;
        _time = length;
    }
    // Raised last, so a handler's Play or Stop is not overwritten; once per step, however many
    // loops it spans.
    LoopPointReached.Raise();
}

}  // namespace Engine
