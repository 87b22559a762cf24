#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

// A stand-in video player until a decoding back end exists: preparing succeeds when the file exists, and
// playing runs for `length` seconds (set by whoever prepares it) and then raises LoopPointReached.
class VideoPlayer : public Component {
public:
    std::string url;
    bool isLooping = false;
    bool audioOff = false;
    float length = 0.0f;

    Event<> Prepared;
    Event<> LoopPointReached;

    // False (with a warning) when the file is missing.
    bool Prepare();
    bool IsPrepared() const { return _prepared; }
    // Prepares first when needed; does nothing if that fails or the player is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }
    // Drops the frame the player drew into; the next Play prepares again.
    void ReleaseTexture();
    bool HasTexture() const { return _prepared; }

    bool WantsFrame() const override { return _playing; }
    bool MayWantFrame() const override { return true; }

protected:
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    float _time = 0.0f;
    bool _prepared = false;
    bool _playing = false;
};

}  // namespace Engine
